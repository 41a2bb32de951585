#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

// The width classes of the layout, measured on the logical width of the program's
// window: phone below 700, tablet from 700 up to 1100, desktop from 1100.
//
// The width comes from, in this order: the window of the given widget (unless that
// window is a dialog or popup, which takes the size of the program's window); the
// root widget registered with setRootWidget(); the active window; the widest visible
// top-level widget; the primary screen. widthClassChanged() follows resizes of the
// registered root.
class ResponsiveHelper : public QObject
{
    Q_OBJECT
public:
    enum class WidthClass { Phone, Tablet, Desktop };
    Q_ENUM(WidthClass)

    static constexpr int tabletMinWidth = 700;
    static constexpr int desktopMinWidth = 1100;

    static ResponsiveHelper *instance();

    // The program's main window; its resizes drive widthClassChanged().
    static void setRootWidget(QWidget *root);
    static QWidget *rootWidget();

    static int windowWidth(const QWidget *context = nullptr);
    static WidthClass classForWidth(int width);
    static WidthClass widthClass(const QWidget *context = nullptr) { return classForWidth(windowWidth(context)); }

    static bool isDesktop(const QWidget *context = nullptr) { return widthClass(context) == WidthClass::Desktop; }
    static bool isTab(const QWidget *context = nullptr) { return widthClass(context) == WidthClass::Tablet; }
    static bool isMobile(const QWidget *context = nullptr) { return widthClass(context) == WidthClass::Phone; }

Q_SIGNALS:
    void widthClassChanged(ResponsiveHelper::WidthClass widthClass);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ResponsiveHelper(QObject *parent = nullptr) : QObject(parent) {}
    void watch(QWidget *root);

    QPointer<QWidget> m_root;
    WidthClass m_lastClass = WidthClass::Phone;
};
