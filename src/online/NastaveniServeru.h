// The server the program works with, as the page "Online služby" sets it: saving a typed
// address as the setting "AdresaServeru", and the connection test, which asks the news
// script of the typed address through the web layer (with its proxy settings). The
// news script changes nothing on the server, unlike the login. Both tell the user the
// outcome; user-interface thread (the test shows the hourglass while it waits).
#pragma once

#include <QString>
#include <cstdint>

class Dialogy;
class TNSetup;
class WebKlient;

enum class StavServeru { Odpovida, NeplatnaAdresa, BezSpojeni, ChybaHttp, CiziOdpoved };

StavServeru OverServer(const WebKlient& web, Dialogy& dialogy, const QString& adresa,
                       int32_t idInstalace);
// An empty text brings the vendor's server back; an address UpravAdresuServeru refuses
// is reported and changes nothing (false). The web layer takes the new address at once.
bool UlozAdresuServeru(TNSetup& setup, WebKlient& web, Dialogy& dialogy, const QString& adresa);
