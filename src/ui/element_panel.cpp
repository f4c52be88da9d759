#include "ui/element_panel.h"

#include "report/report.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int kPanelWidth = 232;

QString FromUtf8(const std::string &text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ShadeColour(kalvera::TVerdictShade shade, const QPalette &palette) {
    switch (shade) {
    case kalvera::TVerdictShade::Green:
        return QColor(QRgb(kalvera::TReportColor::Green));
    case kalvera::TVerdictShade::Red:
        return QColor(QRgb(kalvera::TReportColor::Red));
    case kalvera::TVerdictShade::Grey:
        break;
    }
    return palette.color(QPalette::Disabled, QPalette::Text);
}

} // namespace

TElementPanel::TElementPanel(int height, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelElements"));
    setFixedSize(kPanelWidth, height);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 8, 6);
    layout->setSpacing(4);
    auto *caption = new QLabel(QStringLiteral("Элементы проекта"), this);
    caption->setObjectName(QStringLiteral("LabelElements"));
    layout->addWidget(caption);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListElements"));
    list_->setAccessibleName(QStringLiteral("Элементы проекта"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    caption->setBuddy(list_);
    layout->addWidget(list_, 1);
    auto *buttons = new QGridLayout;
    buttons->setSpacing(4);
    const struct {
        const char *Name;
        QString Text;
        std::function<void()> TElementPanel::*Handler;
    } kinds[] = {{"ButtonElemAdd", QStringLiteral("Добавить"), &TElementPanel::OnAdd},
                 {"ButtonElemCopy", QStringLiteral("Дублировать"), &TElementPanel::OnDuplicate},
                 {"ButtonElemRename", QStringLiteral("Переименовать…"), &TElementPanel::OnRename},
                 {"ButtonElemDelete", QStringLiteral("Удалить"), &TElementPanel::OnDelete}};
    int place = 0;
    for (const auto &kind : kinds) {
        auto *button = new QPushButton(kind.Text, this);
        button->setObjectName(QString::fromLatin1(kind.Name));
        button->setAutoDefault(false);
        const auto handler = kind.Handler;
        connect(button, &QPushButton::clicked, this, [this, handler] {
            if (this->*handler)
                (this->*handler)();
        });
        buttons->addWidget(button, place / 2, place % 2);
        if (handler == &TElementPanel::OnDelete)
            delete_ = button;
        ++place;
    }
    layout->addLayout(buttons);
    // In the list, as in a file manager: Insert adds, F2 renames, Delete deletes.
    const std::pair<QKeySequence, std::function<void()> TElementPanel::*> keys[] = {
        {QKeySequence(Qt::Key_Insert), &TElementPanel::OnAdd},
        {QKeySequence(Qt::Key_F2), &TElementPanel::OnRename},
        {QKeySequence(Qt::Key_Delete), &TElementPanel::OnDelete}};
    for (const auto &[key, handler] : keys) {
        auto *shortcut = new QShortcut(key, list_);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, handler = handler] {
            if (handler == &TElementPanel::OnDelete && !delete_->isEnabled())
                return;
            if (this->*handler)
                (this->*handler)();
        });
    }
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showing_ && row >= 0 && OnChoose)
            OnChoose(row);
    });
}

void TElementPanel::Show(const std::vector<TLine> &lines, int current) {
    showing_ = true;
    while (list_->count() > static_cast<int>(lines.size()))
        delete list_->takeItem(list_->count() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i);
        if (row >= list_->count())
            list_->addItem(new QListWidgetItem);
        QListWidgetItem *item = list_->item(row);
        item->setText(FromUtf8(kalvera::ElementLine(lines[i].Mark, lines[i].Verdict)));
        item->setForeground(ShadeColour(lines[i].Verdict.Shade, list_->palette()));
        item->setToolTip(FromUtf8(lines[i].Verdict.Detail));
    }
    list_->setCurrentRow(current);
    // The last element stays: a project always has one to show.
    delete_->setEnabled(lines.size() > 1);
    showing_ = false;
}
