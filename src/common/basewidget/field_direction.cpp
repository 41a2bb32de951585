#include "common/basewidget/field_direction.h"

#include "helper/text_direction.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace {

void applyPageSide(QPlainTextEdit *field)
{
    QTextDocument *document = field->document();
    QTextOption option = document->defaultTextOption();
    // Each paragraph finds its own direction from its first strong character; the side
    // it stands on is the page's, fixed so that a paragraph of the other direction
    // does not move to the other side.
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setAlignment(TextDirection::absolute(Qt::AlignLeading, field->layoutDirection()));
    document->setDefaultTextOption(option);
}

class PageSideFollower final : public QObject
{
public:
    explicit PageSideFollower(QPlainTextEdit *field) : QObject(field), m_field(field) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && event->type() == QEvent::LayoutDirectionChange)
            applyPageSide(m_field);
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit *m_field;
};

} // namespace

namespace FieldDirection {

void followPage(QPlainTextEdit *field)
{
    if (!field)
        return;
    applyPageSide(field);
    field->installEventFilter(new PageSideFollower(field));
}

} // namespace FieldDirection
