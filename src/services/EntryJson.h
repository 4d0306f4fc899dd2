#pragma once
// The JSON form of a directory entry, UTF-8, the same for reading and
// writing: what `show` prints is what `apply` takes back.
//
//   {"name", "kind": "direction"|"abonent", "priority", "active",
//    "callAtInterval", "noCallOnArrival", "extraOption", "forcedConnection",
//    "hideFromAddressBook", "viaLocalFolder", "linkParameters",
//    "agents": [{"name", "value"}], "schedule": [{"frame", "type", "start",
//    "end", "mode", "interval"}], "parameters": [{"name", "value"}],
//    "routing": {"C": [...], "ADMD": [...], ...}, "note",
//    read only: "passwordSet", "mailboxAddress", "stateWord", "counters"}
//
// A schedule row's "frame" is the frame's text form and is what is read
// back; the other cells are there for people. The password is never in it.

#include <string>

#include <nlohmann/json.hpp>

#include "model/item/VxItemBase.h"

namespace services {

nlohmann::json EntryJson(const model::_VxItemBase& entry);

// Writes the editable fields of `form` into `entry` (which keeps the rest:
// its node, task names, what was read). False with the reason in `error`
// when a key is missing or of the wrong kind, or a schedule frame or level
// name does not parse.
bool EntryFromJson(const nlohmann::json& form, model::_VxItemBase& entry, std::string& error);

}  // namespace services
