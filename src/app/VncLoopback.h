// The window served over Qt's VNC platform ("-platform vnc" or
// QT_QPA_PLATFORM=vnc) on the loopback address only, for machines without a
// display: a person reaches it through an SSH tunnel.
//
// Qt's VNC server always listens on every address of the machine, and it has
// no password. So the program takes the port on every address itself before
// the platform starts; the server's own listen then fails, and once the
// server exists its listening socket is opened again on 127.0.0.1 only.
// Nothing ever listens on another address. When any step fails the program
// ends with a message and one of the exit statuses below; nothing is served.
#pragma once

#include <QObject>
#include <string>

class QCoreApplication;
class QEvent;

namespace tolvane {

// Exit statuses of a VNC run that could not be served.
inline constexpr int kExitVncPortBusy = 75;     // the port is taken on this machine
inline constexpr int kExitVncUnavailable = 69;  // the loopback server could not be had

class VncLoopback : public QObject {
 public:
  // The port of a VNC platform chosen by the arguments ("-platform" or
  // "--platform") or else by QT_QPA_PLATFORM: its "port=" parameter, 5900
  // without one; 0 when the platform is not "vnc".
  static int RequestedPort(int argc, char** argv);

  // Before the application object exists: takes `port` on every address.
  // False with a message when that fails (kExitVncPortBusy when it is taken).
  bool Reserve(int port, std::string& message, int& exitStatus);
  // After the application object exists: waits for Qt's VNC server and moves
  // it to 127.0.0.1. Prints where it is served, or ends the event loop with
  // kExitVncUnavailable when the server does not appear within `waitMs`.
  void Watch(QCoreApplication* app, int waitMs = 10000);

  ~VncLoopback() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fail(const std::string& message);
  void ReleasePort();

  int port_ = 0;
  int heldFd_ = -1;  // the socket holding the port on every address
  bool moved_ = false;
};

}  // namespace tolvane
