#include "services/DryRunCalls.h"

#include <map>

#include "core/net/NetworkServices.h"
#include "rpc/iface/OperationTable.h"
#include "rpc/runtime/CallTarget.h"
#include "rpc/runtime/Ndr.h"

namespace services {

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\0') continue;
    if (c == '"' || c == '\\') out += '\\';
    out += c == '\n' ? ' ' : c == '\r' ? ' ' : c;
  }
  return out + "\"";
}

// Text as text; anything with control bytes (a schedule's frames) in hex.
std::string BytesText(const std::string& bytes) {
  std::string trimmed = bytes;
  while (!trimmed.empty() && trimmed.back() == '\0') trimmed.pop_back();
  bool printable = true;
  for (unsigned char c : trimmed) printable = printable && c >= 0x20;
  if (printable) return Quoted(trimmed);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kHex[c >> 4];
    hex += kHex[c & 15];
  }
  return hex;
}

}  // namespace

bool ChangesNode(uint16_t opnum) {
  static const char* const kWrites[] = {"TaskControl",      "ServerControl",    "QMX_DirAdd",        "QMX_DirDelete",
                                        "QMX_DirModify",    "QMX_DirSetTimingsArray", "QMX_DirSetOption",
                                        "QMX_DirReSetOption", "QMX_DirSetApfList", "AddRoutItem",      "RedirRoutItem",
                                        "DelRoutItem",      "SetRoutItem"};
  const rpc::OperationSpec* operation = rpc::FindOperation(opnum);
  if (operation == nullptr) return false;
  for (const char* name : kWrites)
    if (operation->name == name) return true;
  return false;
}

std::string DescribeRequest(uint16_t opnum, std::span<const uint8_t> request) {
  const rpc::OperationSpec* operation = rpc::FindOperation(opnum);
  if (operation == nullptr) return "Proc" + std::to_string(opnum);
  std::string text(operation->name);
  rpc::NdrReader reader(request);
  std::map<int, int32_t> longs;  // by parameter number, from 1: the sizes of later arrays
  try {
    int number = 0;
    for (const rpc::ParamSpec& param : operation->params) {
      ++number;
      if (param.dir == rpc::ParamDir::Out) continue;
      std::string value;
      switch (param.form) {
        case rpc::WireForm::L:
        case rpc::WireForm::LRef: longs[number] = reader.Long(); value = std::to_string(longs[number]); break;
        case rpc::WireForm::LArray1: value = std::to_string(reader.LongArray1()); break;
        case rpc::WireForm::LVarying1: value = std::to_string(reader.LongVarying1()); break;
        case rpc::WireForm::S: value = Quoted(reader.String()); break;
        case rpc::WireForm::C: value = Quoted(std::string(1, reader.Char())); break;
        case rpc::WireForm::B: {
          const auto size = longs.find(param.sizeParam);
          if (size == longs.end()) return text;
          value = BytesText(reader.Bytes(static_cast<uint32_t>(size->second)));
          break;
        }
        case rpc::WireForm::Bv: return text;
      }
      if (param.name.empty() || param.name == "capacity") continue;
      text += " " + param.name + "=" + value;
    }
  } catch (const std::exception&) {
    // What could be read is said.
  }
  return text;
}

// Stands between the calls and the handle: reads pass, writes are kept.
class DryRunCalls::Recorder : public rpc::CallTarget {
 public:
  explicit Recorder(core::NetworkServices& net) : net_(net) {}
  void Use(rpc::CallTarget& handle) { handle_ = &handle; }

  rpc::Reply Call(uint16_t opnum, std::span<const uint8_t> request) override {
    if (!ChangesNode(opnum)) return handle_->Call(opnum, request);
    RecordedCall call;
    call.opnum = opnum;
    call.text = DescribeRequest(opnum, request);
    if (const core::__RpcClientDescription* computer = net_.Computers().At(net_.Binding().CurrentIndex()))
      call.computer = computer->name;
    calls.push_back(std::move(call));
    // Every such operation answers its two status words and its return
    // value: all zero is a success.
    rpc::NdrWriter answer;
    answer.LongArray1(0);
    answer.LongArray1(0);
    answer.Long(0);
    rpc::Reply reply;
    reply.stub = answer.Take();
    return reply;
  }

  std::vector<RecordedCall> calls;

 private:
  core::NetworkServices& net_;
  rpc::CallTarget* handle_ = nullptr;
};

DryRunCalls::DryRunCalls(core::NetworkServices& net) : net_(net), recorder_(std::make_unique<Recorder>(net)) {
  net_.Binding().SetTargetWrap([recorder = recorder_.get()](rpc::CallTarget& handle) -> rpc::CallTarget& {
    recorder->Use(handle);
    return *recorder;
  });
}

DryRunCalls::~DryRunCalls() { net_.Binding().SetTargetWrap(nullptr); }

const std::vector<RecordedCall>& DryRunCalls::Calls() const { return recorder_->calls; }

}  // namespace services
