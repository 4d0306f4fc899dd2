#pragma once
// The metrics page over HTTP: GET /metrics answers the text last published,
// everything else 404. The server runs on its own threads and only ever
// reads the published text under a mutex; the services are never touched
// from there.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "ListenAddress.h"

namespace httplib {
class Server;
}

namespace app {

class MetricsServer {
 public:
  MetricsServer();
  ~MetricsServer();
  MetricsServer(const MetricsServer&) = delete;
  MetricsServer& operator=(const MetricsServer&) = delete;

  // Binds and starts serving; the port bound (the one asked for, or the one
  // the system picked), or -1 when the address cannot be bound.
  int Start(const ListenAddress& address);
  void Stop();
  void Publish(std::string text);

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::mutex mutex_;
  std::string text_;
};

}  // namespace app
