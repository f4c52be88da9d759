#include "ui/project_dialogs.h"

#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/project_storage.h"

#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

QString Ask(QWidget *parent, const QString &caption, const QString &path, bool save) {
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(
        parent,
        {caption, QStringLiteral("Проекты Кальверы (*%1)").arg(kProjectSuffix),
         QStringLiteral("text/plain"), QStringLiteral("Дом на Садовой, 12") + kProjectSuffix, save},
        path);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

} // namespace

QString AskProjectOpenPathInDialog(QWidget *parent, const QString &folder) {
    return Ask(parent, kOpenProjectCaption, folder, false);
}

QString AskProjectSavePathInDialog(QWidget *parent, const QString &proposedPath) {
    return Ask(parent, kSaveProjectCaption, proposedPath, true);
}

QString UnsavedChangesQuestion(const QString &projectName) {
    return QStringLiteral("Сохранить изменения в проекте «%1»?").arg(projectName);
}

TUnsavedAnswer AskUnsavedChangesInBox(QWidget *parent, const QString &projectName) {
    const std::unique_ptr<QMessageBox> box =
        MakeMessageBox(PlainBox(UnsavedChangesQuestion(projectName)), parent);
    box->setIcon(QMessageBox::Question);
    box->setStandardButtons(QMessageBox::NoButton);
    QPushButton *save = box->addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
    QPushButton *discard =
        box->addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box->addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box->setDefaultButton(save);
    box->setEscapeButton(cancel);
    box->exec();
    if (box->clickedButton() == save)
        return TUnsavedAnswer::Save;
    if (box->clickedButton() == discard)
        return TUnsavedAnswer::Discard;
    return TUnsavedAnswer::Cancel;
}

bool AskDeleteElementInBox(QWidget *parent, const QString &mark) {
    const std::unique_ptr<QMessageBox> box =
        MakeMessageBox(PlainBox(QStringLiteral("Удалить элемент «%1»?").arg(mark)), parent);
    box->setIcon(QMessageBox::Question);
    box->setStandardButtons(QMessageBox::NoButton);
    QPushButton *remove = box->addButton(QStringLiteral("Удалить"), QMessageBox::AcceptRole);
    QPushButton *cancel = box->addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    box->exec();
    return box->clickedButton() == remove;
}
