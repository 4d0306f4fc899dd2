#include "MetricsText.h"

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "rpc/iface/Interface.h"

namespace app {

namespace {

using Labels = std::vector<std::pair<const char*, std::string>>;

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string Number(uint64_t value) { return std::to_string(value); }

class Page {
 public:
  // A family: its header, then the samples its `fill` adds.
  void Family(const char* name, const char* type, const char* help, const std::function<void()>& fill) {
    name_ = name;
    text_ += std::string("# HELP ") + name + " " + help + "\n";
    text_ += std::string("# TYPE ") + name + " " + type + "\n";
    fill();
  }
  void Sample(const Labels& labels, const std::string& value) {
    text_ += name_;
    if (!labels.empty()) {
      text_ += '{';
      for (size_t i = 0; i < labels.size(); ++i) {
        if (i) text_ += ',';
        text_ += std::string(labels[i].first) + "=\"" + EscapeLabelValue(labels[i].second) + "\"";
      }
      text_ += '}';
    }
    text_ += " " + value + "\n";
  }
  std::string Text() && { return std::move(text_); }

 private:
  std::string text_;
  const char* name_ = "";
};

Labels Of(const ComputerSnapshot& c) { return {{"node", c.node}, {"computer", c.name}}; }

Labels With(Labels labels, const char* name, const std::string& value) {
  labels.emplace_back(name, value);
  return labels;
}

}  // namespace

std::string EscapeLabelValue(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') out += "\\\\";
    else if (c == '"') out += "\\\"";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

std::string RenderMetrics(const ConsoleSnapshot& snapshot, const PollCounters& counters) {
  // Computers worked without a connection are not watched.
  std::vector<const ComputerSnapshot*> watched;
  for (const auto& c : snapshot.computers)
    if (c.logon != LogonSnapshot::NotUsed) watched.push_back(&c);
  const auto each = [&](const std::function<void(const ComputerSnapshot&)>& fn) {
    for (const ComputerSnapshot* c : watched) fn(*c);
  };

  Page page;
  page.Family("vtconsole_computer_up", "gauge", "1 when the computer's last call went through, else 0.", [&] {
    each([&](const ComputerSnapshot& c) { page.Sample(Of(c), c.online ? "1" : "0"); });
  });
  page.Family("vtconsole_poll_duration_seconds", "gauge", "How long the computer's last poll took.", [&] {
    each([&](const ComputerSnapshot& c) {
      const ComputerPollCounts counts = counters.Of(c.index);
      if (counts.timed) page.Sample(Of(c), Number(counts.lastSeconds));
    });
  });
  page.Family("vtconsole_poll_failures_total", "counter", "Polls of the computer that failed.", [&] {
    each([&](const ComputerSnapshot& c) { page.Sample(Of(c), std::to_string(counters.Of(c.index).failures)); });
  });
  page.Family("vtconsole_polls_total", "counter", "Polls of all computers since the monitor started.",
              [&] { page.Sample({}, std::to_string(counters.Polls())); });

  const auto disks = [&](const std::function<std::string(const DiskSnapshot&)>& value) {
    each([&](const ComputerSnapshot& c) {
      for (const auto& d : c.disks)
        if (!d.unavailable) page.Sample(With(Of(c), "disk", d.name), value(d));
    });
  };
  page.Family("vtconsole_disk_free_bytes", "gauge", "Free space of a scanned disk.",
              [&] { disks([](const DiskSnapshot& d) { return Number(d.freeBytes); }); });
  page.Family("vtconsole_disk_danger_bytes", "gauge", "The danger limit of a scanned disk's free space.",
              [&] { disks([](const DiskSnapshot& d) { return Number(d.dangerMb << 20); }); });
  page.Family("vtconsole_disk_critical_bytes", "gauge", "The critical limit of a scanned disk's free space.",
              [&] { disks([](const DiskSnapshot& d) { return Number(d.criticalMb << 20); }); });
  page.Family("vtconsole_disk_available", "gauge", "1 when the server could read the scanned disk, else 0.", [&] {
    each([&](const ComputerSnapshot& c) {
      for (const auto& d : c.disks) page.Sample(With(Of(c), "disk", d.name), d.unavailable ? "0" : "1");
    });
  });
  page.Family("vtconsole_folder_files", "gauge", "Files in a scanned folder.", [&] {
    each([&](const ComputerSnapshot& c) {
      for (const auto& f : c.folders) page.Sample(With(Of(c), "folder", f.name), std::to_string(f.files < 0 ? 0 : f.files));
    });
  });
  page.Family("vtconsole_task_running", "gauge", "1 when the server task runs, else 0.", [&] {
    each([&](const ComputerSnapshot& c) {
      for (const auto& t : c.tasks)
        page.Sample(With(Of(c), "task", t.name), t.state == rpc::taskstate::kRunning ? "1" : "0");
    });
  });
  page.Family("vtconsole_replication_in_sync", "gauge", "1 when the node's configured replication is in sync, else 0.",
              [&] {
                each([&](const ComputerSnapshot& c) {
                  if (c.replicationKnown) page.Sample(Of(c), c.replicationInSync ? "1" : "0");
                });
              });
  page.Family("vtconsole_favorite_alarm", "gauge", "1 when a favourite group has an alarm, else 0.", [&] {
    for (const auto& g : snapshot.groups) page.Sample({{"group", g.name}}, g.alarm ? "1" : "0");
  });
  return std::move(page).Text();
}

}  // namespace app
