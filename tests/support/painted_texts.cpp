/*
 * Paints widgets into a device that draws nothing and records each text item handed to its engine.
 * `paintedTexts` and `paintedRuns` make a fresh device for each call, so nothing carries over
 * between them. The remaining functions work on the recorded runs alone, putting them in order by
 * their left edges to tell what stands where on screen.
 */
#include "painted_texts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <QWidget>

#include <algorithm>

namespace {

// A paint engine that draws nothing and keeps the texts it is given.
class TextRecordingEngine final : public QPaintEngine
{
public:
    // Claims every feature so that QPainter passes its work straight on instead of emulating what
    // an engine lacks.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QStringList texts;
    QList<PaintedRun> runs;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &position, const QTextItem &item) override
    {
        texts << item.text();
        // The position is in the painter's own coordinates; the transform adds the offset of a
        // child widget, so a text drawn at 5 in a child standing at 40 is recorded at 45. The
        // width is kept as the item gives it, without the transform.
        const QPointF origin = state ? state->transform().map(position) : position;
        runs << PaintedRun{item.text(), origin.x(), item.width(), item.renderFlags().testFlag(QTextItem::RightToLeft)};
    }
    Type type() const override { return QPaintEngine::User; }
};

class TextRecordingDevice final : public QPaintDevice
{
public:
    explicit TextRecordingDevice(QSize size) : m_size(size) {}

    QPaintEngine *paintEngine() const override { return &m_engine; }
    QStringList texts() const { return m_engine.texts; }
    QList<PaintedRun> runs() const { return m_engine.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // All figures describe one screen of 96 dots per inch, so that fonts measure the same on
        // any machine's display. Millimetres follow from it: 960 pixels are 10 inches, or 254 mm.
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Qt asks for the ratio in this scaled form to allow fractions; the bare scale factor
        // stands for a ratio of 1.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    // Mutable because paintEngine() is const yet has to return an engine that can be written to.
    mutable TextRecordingEngine m_engine;
};

} // namespace

QStringList paintedTexts(QWidget *widget)
{
    // At least one pixel each way, so that a widget without a size still gives a valid device.
    TextRecordingDevice device(widget->size().expandedTo(QSize(1, 1)));
    widget->render(&device);
    return device.texts();
}

QList<PaintedRun> paintedRuns(QWidget *widget)
{
    TextRecordingDevice device(widget->size().expandedTo(QSize(1, 1)));
    // On screen a widget's painter takes the widget's direction; a painter handed to
    // render() passes its own on to the widgets it paints.
    QPainter painter(&device);
    painter.setLayoutDirection(widget->layoutDirection());
    widget->render(&painter);
    painter.end();
    return device.runs();
}

QStringList runsLeftToRight(const QList<PaintedRun> &runs, const QString &text)
{
    QList<PaintedRun> own;
    for (const PaintedRun &run : runs) {
        const QString part = run.text.trimmed();
        // The check for empty is needed: every text contains the empty string, so a run of blanks
        // would otherwise be kept.
        if (!part.isEmpty() && text.contains(part))
            own << run;
    }
    // Stable, so runs with the same left edge stay in the order they were painted.
    std::stable_sort(own.begin(), own.end(), [](const PaintedRun &a, const PaintedRun &b) { return a.x < b.x; });
    QStringList parts;
    for (const PaintedRun &run : own)
        parts << run.text.trimmed();
    return parts;
}

PaintedSpan paintedSpan(const QList<PaintedRun> &runs)
{
    PaintedSpan span;
    for (const PaintedRun &run : runs) {
        if (run.text.trimmed().isEmpty())
            continue;
        // The first run sets both edges. Widening from the default 0 would be wrong: runs at 40 to
        // 60 and 100 to 130 span 40 to 130, not 0 to 130.
        if (span.empty) {
            span = {run.x, run.x + run.width, false};
            continue;
        }
        span.left = std::min(span.left, run.x);
        span.right = std::max(span.right, run.x + run.width);
    }
    return span;
}

QString visualOrder(const QList<PaintedRun> &runs)
{
    QList<PaintedRun> sorted = runs;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PaintedRun &a, const PaintedRun &b) { return a.x < b.x; });
    QString shown;
    for (const PaintedRun &run : std::as_const(sorted)) {
        QString text = run.text;
        // A run holds its characters in reading order, so a right-to-left one is turned round to
        // match the screen. With "ab " at 0 and a right-to-left "xyz" at 30 the result is "abzyx".
        if (run.rightToLeft)
            std::reverse(text.begin(), text.end());
        for (const QChar c : std::as_const(text)) {
            // Blanks and the marks that only direct the layout take no place of their own.
            if (c.isSpace() || (c.unicode() >= 0x2066 && c.unicode() <= 0x2069) || c.unicode() == 0x200E
                || c.unicode() == 0x200F)
                continue;
            shown += c;
        }
    }
    return shown;
}
