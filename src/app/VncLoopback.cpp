#include "app/VncLoopback.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Files.h"

namespace tolvane {

namespace {

// The "port=" parameter of a platform text such as "vnc:size=1280x800:port=5901".
int PortOf(const QString& platform) {
  const QStringList parts = platform.split(QLatin1Char(':'));
  if (parts.isEmpty() || parts.front().trimmed() != QLatin1String("vnc")) return 0;
  int port = 5900;
  for (const QString& p : parts.mid(1)) {
    if (p.startsWith(QLatin1String("port="))) {
      bool ok = false;
      const int n = p.mid(5).toInt(&ok);
      if (ok && n > 0 && n < 65536) port = n;
    }
  }
  return port;
}

// While the server starts, its complaint that the port is taken (it is, by
// this program, on purpose) is not shown.
QtMessageHandler gPreviousHandler = nullptr;
void QuietStartHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("QVncServer could not connect"))) return;
  if (gPreviousHandler) gPreviousHandler(type, context, text);
}

}  // namespace

int VncLoopback::RequestedPort(int argc, char** argv) {
  QString platform;
  for (int i = 1; i + 1 < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QLatin1String("-platform") || arg == QLatin1String("--platform")) {
      platform = QString::fromLocal8Bit(argv[i + 1]);
    }
  }
  if (platform.isEmpty()) {
    if (const char* env = std::getenv("QT_QPA_PLATFORM")) platform = QString::fromLocal8Bit(env);
  }
  return PortOf(platform);
}

bool VncLoopback::Reserve(int port, std::string& message, int& exitStatus) {
  port_ = port;
  exitStatus = kExitVncUnavailable;
  // Every address: IPv6 and IPv4 together, or IPv4 alone on a machine
  // without IPv6. The socket is bound but never listens, so nobody can
  // connect to it; without address reuse, no other socket can bind the port
  // on any address meanwhile.
  int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int rc = -1;
  if (fd >= 0) {
    const int off = 0;
    ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    sockaddr_in6 a6{};
    a6.sin6_family = AF_INET6;
    a6.sin6_addr = in6addr_any;
    a6.sin6_port = htons(static_cast<uint16_t>(port));
    rc = ::bind(fd, reinterpret_cast<const sockaddr*>(&a6), sizeof a6);
  } else {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
      sockaddr_in a4{};
      a4.sin_family = AF_INET;
      a4.sin_addr.s_addr = htonl(INADDR_ANY);
      a4.sin_port = htons(static_cast<uint16_t>(port));
      rc = ::bind(fd, reinterpret_cast<const sockaddr*>(&a4), sizeof a4);
    }
  }
  if (fd < 0 || rc != 0) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    if (err == EADDRINUSE) exitStatus = kExitVncPortBusy;
    message = "VNC port " + std::to_string(port) + " cannot be used: " + SystemErrorText(err);
    return false;
  }
  heldFd_ = fd;
  return true;
}

void VncLoopback::Watch(QCoreApplication* app, int waitMs) {
  gPreviousHandler = qInstallMessageHandler(QuietStartHandler);
  app->installEventFilter(this);
  QTimer::singleShot(waitMs, this, [this] {
    if (!moved_) Fail("Qt's VNC server did not start; nothing is served.");
  });
}

VncLoopback::~VncLoopback() { ReleasePort(); }

void VncLoopback::ReleasePort() {
  if (heldFd_ >= 0) ::close(heldFd_);
  heldFd_ = -1;
}

void VncLoopback::Fail(const std::string& message) {
  ReleasePort();
  std::fprintf(stderr, "Tolvane: %s\n", message.c_str());
  std::fflush(stderr);
  // Posted, so that it also ends an event loop that has not started yet.
  QTimer::singleShot(0, [] { QCoreApplication::exit(kExitVncUnavailable); });
}

bool VncLoopback::eventFilter(QObject* watched, QEvent* event) {
  // Qt's VNC server starts itself with a queued call once the application
  // object exists: that call is run here, then its socket is moved.
  if (moved_ || event->type() != QEvent::MetaCall ||
      std::strcmp(watched->metaObject()->className(), "QVncServer") != 0) {
    return false;
  }
  moved_ = true;
  QCoreApplication::instance()->removeEventFilter(this);
  watched->event(event);  // its listen on every address fails: the port is held
  qInstallMessageHandler(gPreviousHandler);
  auto* server = watched->findChild<QTcpServer*>();
  if (server == nullptr || server->isListening()) {
    // Not the server this program knows: stop before anything is served.
    if (server != nullptr) server->close();
    Fail("Qt's VNC server could not be moved to the loopback address; nothing is served.");
    return true;
  }
  ReleasePort();
  if (!server->listen(QHostAddress(QHostAddress::LocalHost), static_cast<quint16>(port_))) {
    Fail("VNC port " + std::to_string(port_) + " on 127.0.0.1 cannot be used: " +
         server->errorString().toStdString());
    return true;
  }
  std::printf("Tolvane: the window is served over VNC on 127.0.0.1:%d (this computer only).\n",
              port_);
  std::fflush(stdout);
  return true;
}

}  // namespace tolvane
