#include "ui/dialogs/CDlgOperationNote.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ui {

namespace {

// The buttons' English texts, which also name them.
const char* const kApply = QT_TRANSLATE_NOOP("ui::CDlgOperationNote", "Apply");
const char* const kRescan = QT_TRANSLATE_NOOP("ui::CDlgOperationNote", "Rescan");
const char* const kClose = QT_TRANSLATE_NOOP("ui::CDlgOperationNote", "Close");
const char* const kDataMore = QT_TRANSLATE_NOOP("ui::CDlgOperationNote", "Data >>");
const char* const kDataLess = QT_TRANSLATE_NOOP("ui::CDlgOperationNote", "Data <<");
const char* const kViewMore = QT_TRANSLATE_NOOP("ui::CDlgOperationNote", "View >>");

QStringList ButtonTexts(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromLatin1(text);
  return list;
}

// A button's name as the person sees it on the button, for the explanations.
QString Shown(const char* text) { return CDlgOperationNote::tr(text).toHtmlEscaped(); }

// The explanations ship with the program, in its own words; %1.. are the
// buttons' texts.
const char* const kApplyHtml =
    "<p><b>Изменения вступают в силу после команды «%1».</b> Страницы выше меняют только копию "
    "в окне; «%1» проверяет её, записывает на почтовый узел и читает запись заново. «%2» "
    "отбрасывает несохранённые изменения, «%3» показывает, что будет записано.</p>";

const char* const kCautionHtml =
    "<p><b><font color=\"#c00000\">Данные направления/абонента получены с почтового узла не полностью.</font></b></p>"
    "<p>Применить изменения к такой записи нельзя: на сервер были бы записаны агенты передачи файлов или "
    "расписание, которые консоль не прочитала.</p>"
    "<p>Выполните «%1», когда канал связи с узлом будет восстановлен. «%2» покажет "
    "полученные данные.</p>";

}  // namespace

CDlgOperationNote::CDlgOperationNote(const QString& html, const QStringList& buttons, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  text_ = new QTextBrowser(this);
  text_->setObjectName("noteText");
  text_->setHtml(html);
  text_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(text_, 1);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  for (const QString& label : buttons) {
    // The English label names the button; the person sees its translation.
    auto* button = new QPushButton(tr(label.toUtf8().constData()), this);
    button->setObjectName(label);
    row->addWidget(button);
    if (label == "Apply") connect(button, &QPushButton::clicked, this, &CDlgOperationNote::applyRequested);
    if (label == "Rescan") connect(button, &QPushButton::clicked, this, &CDlgOperationNote::rescanRequested);
    if (label == "Close") connect(button, &QPushButton::clicked, this, &CDlgOperationNote::closeRequested);
    if (label.endsWith(">>")) connect(button, &QPushButton::clicked, this, &CDlgOperationNote::moreRequested);
  }
  layout->addLayout(row);
}

QPushButton* CDlgOperationNote::Button(const QString& text) const {
  return findChild<QPushButton*>(text, Qt::FindDirectChildrenOnly);
}

CDlgApplySettings::CDlgApplySettings(QWidget* parent)
    : CDlgOperationNote(QString::fromUtf8(kApplyHtml).arg(Shown(kApply), Shown(kRescan), Shown(kDataMore)),
                        ButtonTexts({kApply, kRescan, kClose, kDataMore}), parent) {
  Text()->setMaximumHeight(64);
  data_ = new QTextBrowser(this);
  data_->setObjectName("dataPreview");
  data_->setLineWrapMode(QTextEdit::NoWrap);
  data_->hide();
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, data_, 2);
  connect(this, &CDlgOperationNote::moreRequested, this, [this] {
    data_->setVisible(!data_->isVisible());
    Button(kDataMore)->setText(CDlgOperationNote::tr(data_->isVisible() ? kDataLess : kDataMore));
  });
}

void CDlgApplySettings::SetData(const QString& preview) { data_->setPlainText(preview); }

bool CDlgApplySettings::DataShown() const { return data_->isVisible(); }

CDlgOpCation::CDlgOpCation(QWidget* parent)
    : CDlgOperationNote(QString::fromUtf8(kCautionHtml).arg(Shown(kRescan), Shown(kViewMore)),
                        ButtonTexts({kClose, kRescan, kViewMore}), parent) {}

}  // namespace ui
