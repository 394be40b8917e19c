#include "support/free_port.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {

int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&  // NOLINT: the sockets API takes sockaddr*
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {   // NOLINT: as above
    port = ntohs(addr.sin_port);
  }
  close(fd);
  return port;
}

}  // namespace support
