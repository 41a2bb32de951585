#include "cut_views.h"

#include "common/basewidget/elided_label.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QWidget>

namespace CutViews {
namespace {

QString nameOf(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char('#') + widget->objectName();
    return name;
}

// The widget and a few of its holders, outermost first.
QString pathOf(const QWidget *widget, const QWidget *root)
{
    QStringList names;
    for (const QWidget *at = widget; at && at != root && names.size() < 4; at = at->parentWidget())
        names.prepend(nameOf(at));
    return names.join(QStringLiteral(" > "));
}

// A scroll area's viewport lets its content run below it, unless the area is a strip
// that scrolls sideways only: what it holds below is then never seen.
bool scrollsItsContent(const QWidget *parent)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
    if (!area || area->viewport() != parent)
        return false;
    const bool sideways = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                          && area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    return !sideways;
}

// How much lower than its text a label is: the lines it wraps into at its width, or its
// one line. A label that cuts its text with an ellipsis on purpose is whole.
int shortOfText(const QLabel *label)
{
    if (label->text().isEmpty() || qobject_cast<const ElidedLabel *>(label))
        return 0;
    const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    return needed - label->height();
}

void walk(const QWidget *parent, const QWidget *root, QStringList &found)
{
    const bool free = scrollsItsContent(parent);
    for (const QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden())
            continue;
        const int over = child->geometry().bottom() - (parent->height() - 1);
        if (!free && over > 0 && child->height() > 0)
            found << QStringLiteral("%1: %2 px below %3").arg(pathOf(child, root)).arg(over).arg(nameOf(parent));
        if (const auto *label = qobject_cast<const QLabel *>(child); label && shortOfText(label) > 0)
            found << QStringLiteral("%1: %2 px lower than its text \"%3\"")
                         .arg(pathOf(child, root))
                         .arg(shortOfText(label))
                         .arg(label->text());
        walk(child, root, found);
    }
}

} // namespace

QStringList below(const QWidget *root)
{
    QStringList found;
    if (root)
        walk(root, root, found);
    return found;
}

} // namespace CutViews
