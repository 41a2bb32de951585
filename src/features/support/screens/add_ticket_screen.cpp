/*
 * Shows the form for a new support ticket and sends it. The typed texts live in the page's own
 * fields, while the priority, the pictures and the sending flag live in the controller; its change
 * signal runs redraw(), which copies them into the widgets. submit() checks the form, builds the
 * body and starts the upload with a handle to this page, through which the controller closes it on
 * success. Without a controller the page still appears, but redraw() and submit() do nothing.
 */
#include "features/support/screens/add_ticket_screen.h"

#include "app_context.h"
#include "common/basewidget/add_picture_tile.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/support/controllers/support_ticket_controller.h"
#include "features/support/widgets/priority_bottom_sheet_widget.h"
#include "features/support/widgets/square_grid.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Works on its own copy, so a theme colour passed in stays as it is.
QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// A picked picture, covering its cell with rounded corners, and its delete button.
class PickedPictureCell final : public QWidget
{
public:
    // The file is read once, here; a path that gives no picture leaves a null pixmap, and the cell
    // then shows only its white box.
    PickedPictureCell(const QString &path, QWidget *parent = nullptr)
        : QWidget(parent), m_picture(path), m_remove(new QToolButton(this))
    {
        setObjectName(QStringLiteral("pickedPicture"));
        m_remove->setObjectName(QStringLiteral("removePickedPicture"));
        m_remove->setFixedSize(23, 23);
        m_remove->setCursor(Qt::PointingHandCursor);
        m_remove->setIcon(MaterialIcons::icon(QStringLiteral("delete"), QColor(0xE5, 0x39, 0x35), 15));
        m_remove->setStyleSheet(QStringLiteral("QToolButton { background: white; border-radius: 11px; border: none; }"));
    }
    QToolButton *removeButton() const { return m_remove; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Two pixels from the top corner at the end of the line: in a cell 100 wide the 23-pixel
        // button starts at 75, or at 2 when the layout runs right to left.
        const int x = layoutDirection() == Qt::RightToLeft ? 2 : width() - m_remove->width() - 2;
        m_remove->move(x, 2);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 20, 20);
        // White lies under the picture, so its transparent parts show white rather than the page
        // behind.
        painter.fillPath(box, Qt::white);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 5, 5);
        painter.setClipPath(clip);
        if (!m_picture.isNull()) {
            // Scaled until both sides cover the cell, then centred so that the excess is cut
            // equally. A 400 by 200 picture in a 100 by 100 cell becomes 200 by 100 and is drawn
            // from x = -50; the clip hides 50 pixels on each side.
            const QPixmap scaled = m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        }
    }

private:
    QPixmap m_picture;
    QToolButton *m_remove;
};

} // namespace

AddTicketScreen::AddTicketScreen(const TicketModel &ticketModel, int index, QWidget *parent)
    : QWidget(parent), m_ticketModel(ticketModel), m_index(index),
      m_controller(runController<SupportTicketController>()),
      m_appBar(new CustomAppBar), m_categoryTitle(new QLabel), m_priority(new QPushButton),
      m_subject(new CustomTextFieldWidget({.inputType = TextInputType::text,
                                           .inputAction = TextInputAction::next,
                                           .isRequired = true})),
      m_description(new CustomTextFieldWidget({.inputType = TextInputType::multiline,
                                               .inputAction = TextInputAction::done,
                                               .maxLines = 5,
                                               .isRequired = true})),
      m_pictures(new SquareGrid(4, 10)), m_bottom(new QStackedWidget), m_submit(new CustomButton),
      m_spinner(new SpinnerWidget(nullptr, 40))
{
    setObjectName(QStringLiteral("AddTicketScreen"));
    // Drops a priority chosen on an earlier visit, since the controller outlives the page. The
    // pictures are left alone: what was already picked shows up in the grid.
    if (m_controller)
        m_controller->setInitialSelectedPriority();

    // The category banner.
    auto *banner = new QWidget;
    banner->setObjectName(QStringLiteral("ticketCategoryBanner"));
    banner->setAttribute(Qt::WA_StyledBackground);
    const QColor primary = WidgetStyle::primary(this);
    // Selected by object name, so the border does not spread to the label and picture inside.
    // HexArgb keeps the alpha in the colour text; the default form of name() would drop it and
    // give full colours.
    banner->setStyleSheet(QStringLiteral("#ticketCategoryBanner { background: %1; border: 1px solid %2; "
                                         "border-radius: 8px; }")
                              .arg(withAlpha(primary, 0.125).name(QColor::HexArgb),
                                   withAlpha(primary, 0.15).name(QColor::HexArgb)));
    auto *bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(15, 12, 15, 12);
    bannerRow->setSpacing(10);
    bannerRow->addWidget(new CustomAssetImageWidget(ticketModel.icon, {.height = 20, .width = 20}));
    m_categoryTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    bannerRow->addWidget(m_categoryTitle, 1);

    // The priority selector: half the width, opening the priorities.
    m_priority->setObjectName(QStringLiteral("prioritySelector"));
    m_priority->setCursor(Qt::PointingHandCursor);
    m_priority->setFixedHeight(50);
    m_priority->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge()));
    m_priority->setIcon(MaterialIcons::icon(QStringLiteral("arrow_drop_down"), WidgetStyle::textColor(this), 24));
    // A button draws its icon ahead of its text; running it against the page's direction puts the
    // arrow after the label.
    m_priority->setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
    m_priority->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 5px; "
                                             "text-align: %3; padding: 0 10px; color: %4; }"
                                             "QPushButton:focus { border-color: %5; }")
                                  .arg(WidgetStyle::cardColor(this).name(),
                                       withAlpha(WidgetStyle::hintColor(this), 0.5).name(QColor::HexArgb),
                                       layoutDirection() == Qt::RightToLeft ? QStringLiteral("right")
                                                                            : QStringLiteral("left"),
                                       WidgetStyle::textColor(this).name(), primary.name()));
    connect(m_priority, &QPushButton::clicked, this, &AddTicketScreen::openPriorities);
    auto *priorityRow = new QHBoxLayout;
    priorityRow->addWidget(m_priority, 1);
    // An equal stretch beside the button is what holds it to half the width.
    priorityRow->addStretch(1);

    // Enter in the subject moves on to the description, provided that field has an editor to
    // focus.
    connect(m_subject, &CustomTextFieldWidget::submitted, this, [this] {
        if (QWidget *editor = m_description->editor())
            editor->setFocus();
    });
    m_pictures->setObjectName(QStringLiteral("ticketPictures"));
    m_pictures->setMaxCell(110);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(banner);
    column->addSpacing(20);
    column->addLayout(priorityRow);
    column->addSpacing(16);
    column->addWidget(m_subject);
    column->addSpacing(20);
    column->addWidget(m_description);
    column->addSpacing(25);
    column->addWidget(m_pictures);
    column->addStretch(1);
    // At a readable width, centred on a wide window.
    QScrollArea *scroll = plainScrollArea(ReadablePage::centred(content), true);

    // The bottom bar: the button, or only the spinner while the ticket is sent.
    m_submit->setObjectName(QStringLiteral("submitTicket"));
    m_submit->setOnTap([this] { submit(); });
    auto *buttonBox = new QWidget;
    auto *buttonRow = new QVBoxLayout(buttonBox);
    buttonRow->setContentsMargins(15, 10, 15, 10);
    // Up to this width the button takes nearly the whole bar, by its stretch of 100 against 1 on
    // either side. Beyond it the side stretches share the rest and keep it centred: with 1000
    // pixels inside the margins, about 90 stay free on each side.
    m_submit->setMaximumWidth(820);
    auto *submitRow = new QHBoxLayout;
    submitRow->addStretch(1);
    submitRow->addWidget(m_submit, 100);
    submitRow->addStretch(1);
    buttonRow->addLayout(submitRow);
    auto *spinnerBox = new QWidget;
    auto *spinnerRow = new QVBoxLayout(spinnerBox);
    spinnerRow->setContentsMargins(0, 8, 0, 8);
    m_spinner->setColor(primary);
    spinnerRow->addWidget(m_spinner, 0, Qt::AlignCenter);
    // The order matters: redraw() picks the button as index 0 and the spinner as index 1.
    m_bottom->addWidget(buttonBox);
    m_bottom->addWidget(spinnerBox);
    m_bottom->setAutoFillBackground(true);
    // The button's height plus its margins of 10 above and below. Being fixed, it keeps the form
    // from moving when the spinner takes over.
    m_bottom->setFixedHeight(CustomButton::kHeight + 20);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_appBar);
    page->addWidget(scroll, 1);
    page->addWidget(m_bottom);

    // Connected after the widgets are built, because redraw() writes to them; with `this` as
    // receiver the link ends with the page.
    if (m_controller)
        connect(m_controller, &ChangeNotifier::changed, this, &AddTicketScreen::redraw);
    retranslate();
    redraw();
}

// The position is the category index given to the constructor, so the order has to stay that of
// TicketModel::all(): index 0 is "Website problem" in both.
QStringList AddTicketScreen::typeValues()
{
    return {QStringLiteral("Website problem"), QStringLiteral("Partner request"), QStringLiteral("Complaint"),
            QStringLiteral("Info Inquiry")};
}

// Also tells redraw() whether the grid has been built. On a first run without pictures both lists
// are empty and therefore equal, and only the missing tile makes it go on and build.
AddPictureTile *AddTicketScreen::addPictureCell() const
{
    for (QWidget *cell : m_pictures->cells())
        if (auto *add = qobject_cast<AddPictureTile *>(cell))
            return add;
    return nullptr;
}

void AddTicketScreen::redraw()
{
    if (!m_controller)
        return;
    m_priority->setText(m_controller->selectedPriorityLabel);
    m_bottom->setCurrentIndex(m_controller->isLoading ? 1 : 0);
    // The grid is built again only when the pictures changed: a redraw for the
    // priority keeps the cells (and the focus on them).
    if (m_controller->pickedImages == m_shownPictures && addPictureCell())
        return;
    // Remembered before the cells are made, as the list that the next redraw compares with.
    m_shownPictures = m_controller->pickedImages;
    QList<QWidget *> cells;
    for (int i = 0; i < m_shownPictures.size(); ++i) {
        auto *cell = new PickedPictureCell(m_shownPictures[i]);
        // The position is captured, not the path. It stays right because a changed list rebuilds
        // the cells: after removing the first of three, the two left are numbered 0 and 1 again.
        connect(cell->removeButton(), &QToolButton::clicked, this, [this, i] {
            if (m_controller)
                m_controller->pickMultipleImage(true, i);
        });
        cells << cell;
    }
    // Placed after the pictures, and present even when there are none.
    auto *add = new AddPictureTile(
        {.frameColor = [](const QWidget *tile) { return WidgetStyle::hintColor(tile); },
         .strokeWidth = 2.0,
         .dashLength = 10.0,
         .gapLength = 5.0,
         .cornerRadius = 10.0,
         .veilColor = [](const QWidget *tile) { return withAlpha(WidgetStyle::hintColor(tile), 0.07); }});
    add->setObjectName(QStringLiteral("addTicketPicture"));
    add->setAccessibleName(getTranslated("support_add_picture"));
    connect(add, &QAbstractButton::clicked, this, [this] {
        if (m_controller)
            m_controller->pickMultipleImage(false);
    });
    cells << add;
    m_pictures->setCells(cells);
}

void AddTicketScreen::submit()
{
    // The spinner already hides the button while sending; this also stops a call that comes
    // another way.
    if (!m_controller || m_controller->isLoading)
        return;
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // Without a navigator the refusal is silent, but submit() still ends there.
    auto refuse = [navigator](const char *key) {
        if (navigator)
            navigator->showError(getTranslated(key));
    };
    // As typed: a subject of blanks is a subject.
    const QString subject = m_subject->text();
    const QString description = m_description->text();
    // The checks go down one at a time and stop at the first failure, so an empty form reports
    // just the missing subject.
    if (subject.isEmpty())
        return refuse("subject_is_required");
    if (description.isEmpty())
        return refuse("description_is_required");
    if (m_controller->selectedPriorityIndex == -1)
        return refuse("priority_is_required");
    SupportTicketBody body;
    const QStringList types = typeValues();
    // Index 2 sends "Complaint"; an index outside the list, such as -1, falls back on the type
    // carried by the category itself.
    body.type = m_index >= 0 && m_index < types.size() ? types.at(m_index) : m_ticketModel.type;
    body.subject = subject;
    body.description = description;
    // The key and not the label on the button, so the backend receives the same word in every
    // language.
    body.priority = m_controller->selectedPriorityValue;
    // Taken now, while the page surely exists. The answer may come after it has gone, and a handle
    // can be checked then where a bare pointer could not; an empty handle closes nothing.
    const PageHandle asking = navigator ? navigator->pageHandleOf(this) : PageHandle{};
    // The result is not needed here: the controller shows the messages itself and owns the call,
    // which may outlast this page.
    fireAndForget(m_controller->createSupportTicket(std::move(body), asking), "Create a support ticket");
}

void AddTicketScreen::openPriorities()
{
    // Nothing comes back from the sheet directly; a new choice reaches the button through the
    // controller's signal and redraw().
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new PriorityBottomSheetWidget(m_controller));
}

void AddTicketScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt sends this event when a translator is installed or removed, so an open page changes
    // language without being rebuilt and keeps what was typed.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AddTicketScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("add_new_ticket"));
    m_categoryTitle->setText(getTranslated(m_ticketModel.title));
    m_subject->setLabelText(getTranslated("subject"));
    m_subject->setHintText(getTranslated("write_your_subject"));
    m_description->setLabelText(getTranslated("description"));
    m_description->setHintText(getTranslated("issue_description"));
    m_submit->setButtonLabel(getTranslated("submit"));
    // The prompt is stored in the controller as translated text, so it has to be made again in the
    // new language. That call does not notify, hence the redraw below. A priority already chosen
    // must not be reset here.
    if (m_controller && m_controller->selectedPriorityIndex == -1)
        m_controller->setInitialSelectedPriority();
    redraw();
}

#include "moc_add_ticket_screen.cpp"
