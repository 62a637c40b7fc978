// Turns Qt's accessibility on in a widget test, as a screen reader listening would: only
// then does QAccessible::updateAccessibility hand events to an update handler. Qt's own
// tests do this through the platform's accessibility object; Qt exports it but installs
// no header for it, so the two members used here are declared as QtGui defines them.
#pragma once

#include <QAccessible>

class QPlatformAccessibility {
 public:
  void setActive(bool active);
};
class QPlatformIntegration {
 public:
  QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
 public:
  static QPlatformIntegration* platform_integration;
};

// True when accessibility is on afterwards.
inline bool turnAccessibilityOn() {
  if (QPlatformIntegration* p = QGuiApplicationPrivate::platform_integration) {
    if (QPlatformAccessibility* a = p->accessibility()) a->setActive(true);
  }
  return QAccessible::isActive();
}
