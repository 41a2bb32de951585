#pragma once
#include <QList>
#include <QWidget>

class MenuButtonWidget;
class MoreHorizontalSection;
class ProfileInfoSectionWidget;
class QLabel;
class QScrollArea;

// The dashboard's fifth tab: the customer's header, the shortcut tiles, the two cards
// of pages that are not tabs, the sign-in or sign-out row and the program's version.
class MoreScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit MoreScreen(QWidget *parent = nullptr);

    static inline const QString version = QStringLiteral("15.0");

    bool isGuestMode() const { return m_guestMode; }
    bool isSingleVendor() const { return m_singleVendor; }
    ProfileInfoSectionWidget *header() const { return m_header; }
    MoreHorizontalSection *section() const { return m_section; }
    const QList<MenuButtonWidget *> &generalRows() const { return m_generalRows; }
    const QList<MenuButtonWidget *> &helpRows() const { return m_helpRows; }
    MenuButtonWidget *signRow() const { return m_signRow; }
    QLabel *versionLabel() const { return m_version; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // As wide as the dashboard lets a tab be: the tab is centred at its hint's width.
    QSize sizeHint() const override { return {kPreferredWidth, 800}; }
    static constexpr int kPreferredWidth = 1100;

protected:
    void changeEvent(QEvent *event) override;

private:
    void setUp();
    void build();
    // Built anew after the current event has gone round.
    void queueRebuild();
    // The page follows who is signed in: a sign-in that ends under it (a 401) leaves
    // the guest's menu.
    void followSignIn();
    void redrawBadges();
    void signInOrOut();

    bool m_guestMode = true;
    bool m_singleVendor = false;
    bool m_rebuildQueued = false;
    ProfileInfoSectionWidget *m_header = nullptr;
    QScrollArea *m_scroll = nullptr;
    MoreHorizontalSection *m_section = nullptr;
    QList<MenuButtonWidget *> m_generalRows;
    QList<MenuButtonWidget *> m_helpRows;
    MenuButtonWidget *m_signRow = nullptr;
    QLabel *m_version = nullptr;
};
