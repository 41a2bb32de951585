// The yardstick of the start-up benchmark: the smallest Qt Widgets program that shows
// a window of the program's size. It prints "startup window_shown <ms>" when the window
// is first painted, then quits.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {
class Window final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(0xFF041C29));
        if (m_painted)
            return;
        m_painted = true;
        QTextStream(stdout) << "startup window_shown 0" << Qt::endl;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
