#include "ui/message_box.h"

#include <QMessageBox>

TMessageBox PlainBox(const QString &text) {
    return {kApplicationTitle, text, TBoxIcon::None};
}

TMessageBox FailureBox(const QString &message) {
    QString text = message;
    if (!text.isEmpty() && text.back() > QChar(u'.')) {
        text += u'.';
    }
    return {kApplicationTitle, text, TBoxIcon::Stop};
}

void ShowModalMessageBox(const TMessageBox &box) {
    const auto icon = box.Icon == TBoxIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox dialog(icon, box.Caption, box.Text, QMessageBox::Ok);
    dialog.exec();
}
