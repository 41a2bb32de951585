#pragma once
#include "features/chat/chat_routes.h"
#include "common/order/details_card.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class ElidedLabel;
class OrderDetailsController;
struct ConfigModel;
struct OrderDetailsModel;

// The row of the shop that sold the order: a shop mark, its name and the chat picture;
// a tap opens the conversation with it (a guest is asked to sign in first).
class SellerSectionWidget final : public DetailsCard
{
    Q_OBJECT
public:
    explicit SellerSectionWidget(OrderDetailsController *details, QWidget *parent = nullptr);

    // The name the row shows for the first line: the shop's company name for its own
    // orders, else the seller's shop name, else "seller_not_available" (a seller
    // without a shop included). Empty without lines.
    static QString nameFor(const std::optional<std::vector<OrderDetailsModel>> &lines, const ConfigModel *config);
    // The conversation a tap opens for the first line; none when there is no seller to
    // talk to (no seller record, or one without a shop).
    static std::optional<ChatArgs> chatFor(const OrderDetailsModel &first, const ConfigModel *config);

    ElidedLabel *nameLabel() const { return m_name; }
    void open();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();

    QPointer<OrderDetailsController> m_details;
    class QLabel *m_shopMark;
    ElidedLabel *m_name;
    class QLabel *m_chat;
};
