#include "common/basewidget/dialog_frame.h"

#include <QFrame>

namespace {

QFrame *frameOf(QWidget *content)
{
    auto *frame = content ? qobject_cast<QFrame *>(content->parentWidget()) : nullptr;
    return frame && frame->objectName() == QLatin1String("dialogFrame") && frame->parentWidget() ? frame : nullptr;
}

} // namespace

bool DialogFrame::seeThrough(QWidget *content)
{
    QFrame *frame = frameOf(content);
    if (!frame)
        return false;
    frame->setAutoFillBackground(false);
    frame->setStyleSheet(QStringLiteral("#dialogFrame { background: transparent; border: none; }"));
    return true;
}

void DialogFrame::placeCentred(QWidget *content, QSize size)
{
    QFrame *frame = frameOf(content);
    if (!frame)
        return;
    const QRect area = frame->parentWidget()->rect();
    const int w = qBound(0, size.width(), area.width());
    const int h = qBound(0, size.height(), area.height());
    frame->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
}
