#include "theme/field_direction.h"

#include "helper/text_direction.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace {

// Set on a field that follows the page, so that following again adds nothing.
constexpr char kFollowing[] = "qorvelFollowsPage";

Qt::Alignment sideAlignment(Qt::LayoutDirection side)
{
    // Left is left and right is right: the side is fixed here, whatever direction the
    // editor takes the text in.
    return Qt::AlignAbsolute | (side == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

void applySide(QPlainTextEdit *field)
{
    QTextDocument *document = field->document();
    // The text's own direction, the page's while it has no strong character.
    const Qt::LayoutDirection side = TextDirection::of(document->toPlainText(), field->layoutDirection());
    QTextOption option = document->defaultTextOption();
    // Each paragraph still finds its own direction.
    const Qt::Alignment alignment = sideAlignment(side);
    if (option.alignment() == alignment && option.textDirection() == Qt::LayoutDirectionAuto)
        return;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setAlignment(alignment);
    document->setDefaultTextOption(option);
}

void applySide(QLineEdit *field)
{
    const Qt::Alignment current = field->alignment();
    if (current & Qt::AlignHCenter)
        return;
    // The line edit already lays a text out in the direction of its first strong
    // character; only the side it stands on is set here, the page's while it is empty.
    const Qt::LayoutDirection side = TextDirection::of(field->text(), field->layoutDirection());
    const Qt::Alignment alignment = sideAlignment(side) | (current & Qt::AlignVertical_Mask);
    if (alignment != current)
        field->setAlignment(alignment);
}

template<typename Field>
class SideFollower final : public QObject
{
public:
    explicit SideFollower(Field *field) : QObject(field), m_field(field)
    {
        connect(field, &Field::textChanged, this, [this] { applySide(m_field); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && event->type() == QEvent::LayoutDirectionChange)
            applySide(m_field);
        return QObject::eventFilter(watched, event);
    }

private:
    Field *m_field;
};

template<typename Field>
void follow(Field *field)
{
    if (!field)
        return;
    applySide(field);
    if (field->property(kFollowing).toBool())
        return;
    field->setProperty(kFollowing, true);
    field->installEventFilter(new SideFollower<Field>(field));
}

} // namespace

namespace FieldDirection {

void followPage(QPlainTextEdit *field)
{
    follow(field);
}

void followPage(QLineEdit *field)
{
    follow(field);
}

} // namespace FieldDirection
