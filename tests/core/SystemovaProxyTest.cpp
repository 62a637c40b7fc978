#include "core/SystemovaProxy.h"

#include <gtest/gtest.h>

TEST(SystemovaProxy, EnvironmentValuesLoseSchemeCredentialsAndPath) {
  struct Pripad {
    const char* hodnota;
    const char* text;  // nullptr: none
  };
  for (const Pripad& p :
       {Pripad{"http://proxy.firma.cz:3128/", "proxy.firma.cz:3128"},
        Pripad{"http://jan:tajne@10.0.0.1:8080", "10.0.0.1:8080"}, Pripad{"proxy:80", "proxy:80"},
        Pripad{"  ", nullptr}, Pripad{"", nullptr}}) {
    const auto t = ProxyZPromenne(QByteArray(p.hodnota));
    if (p.text == nullptr) {
      EXPECT_FALSE(t) << p.hodnota;
    } else {
      ASSERT_TRUE(t) << p.hodnota;
      EXPECT_EQ(*t, std::string_view(p.text)) << p.hodnota;
    }
  }
}

TEST(SystemovaProxy, TheHttpEntryOfAWindowsProxyList) {
  EXPECT_EQ(ProxyZNastaveniWindows(TNString("proxy:8080")), std::string_view("proxy:8080"));
  EXPECT_EQ(ProxyZNastaveniWindows(TNString("ftp=f:21;http=h:3128;https=s:443")),
            std::string_view("h:3128"));
  EXPECT_TRUE(ProxyZNastaveniWindows(TNString("https=s:443")).empty());
}

TEST(SystemovaProxy, ReadsTheEnvironmentOnThisPlatform) {
#ifndef Q_OS_WIN
  const QByteArray puvodni = qgetenv("http_proxy");
  qputenv("http_proxy", "http://127.0.0.1:3128/");
  const auto t = SystemovaProxy();
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, std::string_view("127.0.0.1:3128"));
  qputenv("http_proxy", puvodni);
#endif
}
