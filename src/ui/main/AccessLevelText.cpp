#include "ui/main/AccessLevelText.h"

#include <QCoreApplication>
#include <QStringList>

#include "services/ConsoleSnapshot.h"
#include "ui/text/QtText.h"

namespace ui {

QString AccessLevelText(const services::ConsoleSnapshot& snapshot) {
  if (snapshot.computers.empty()) return {};
  bool administrator = false;
  QStringList userOnly;
  for (const services::ComputerSnapshot& computer : snapshot.computers) {
    if (!computer.sessionOpen) continue;
    if (computer.administrator)
      administrator = true;
    else
      userOnly << FromCp(computer.name);
  }
  // The administrator's rights are said without names (they are the usual
  // case); a user's rights name their computers, for that is where commands
  // will be refused.
  QStringList parts;
  if (administrator) parts << QCoreApplication::translate("ui::AccessLevel", "Administrator");
  if (!userOnly.isEmpty())
    parts << QCoreApplication::translate("ui::AccessLevel", "User (%1)").arg(userOnly.join(QStringLiteral(", ")));
  if (parts.isEmpty()) return QCoreApplication::translate("ui::AccessLevel", "No session");
  return parts.join(QStringLiteral("; "));
}

}  // namespace ui
