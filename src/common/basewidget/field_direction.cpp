#include "common/basewidget/field_direction.h"

#include "helper/text_direction.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace {

void applySide(QPlainTextEdit *field)
{
    QTextDocument *document = field->document();
    // The text's own direction, the page's while it has no strong character.
    const Qt::LayoutDirection side = TextDirection::of(document->toPlainText(), field->layoutDirection());
    QTextOption option = document->defaultTextOption();
    // The plain text layout takes the alignment as given (left is left): the side is
    // fixed here. Each paragraph still finds its own direction.
    const Qt::Alignment alignment = Qt::AlignAbsolute | (side == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    if (option.alignment() == alignment && option.textDirection() == Qt::LayoutDirectionAuto)
        return;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setAlignment(alignment);
    document->setDefaultTextOption(option);
}

class SideFollower final : public QObject
{
public:
    explicit SideFollower(QPlainTextEdit *field) : QObject(field), m_field(field)
    {
        connect(field, &QPlainTextEdit::textChanged, this, [this] { applySide(m_field); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && event->type() == QEvent::LayoutDirectionChange)
            applySide(m_field);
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
    applySide(field);
    field->installEventFilter(new SideFollower(field));
}

} // namespace FieldDirection
