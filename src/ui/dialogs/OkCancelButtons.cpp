#include "ui/dialogs/OkCancelButtons.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace ui {

OkCancel AddOkCancelButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok =
      buttons->addButton(QCoreApplication::translate("ui::OkCancelButtons", "OK"), QDialogButtonBox::AcceptRole);
  QPushButton* cancel =
      buttons->addButton(QCoreApplication::translate("ui::OkCancelButtons", "Cancel"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return {buttons, ok, cancel};
}

}  // namespace ui
