/*
 * Counts the events a plain QObject receives, behind two functions that keep its class private to
 * this unit.
 */
#include "untyped_object.h"

namespace {

class UntypedObject final : public QObject
{
public:
    using QObject::QObject;
    ~UntypedObject() override;

    int events = 0;

protected:
    bool event(QEvent *event) override
    {
        ++events;
        return QObject::event(event);
    }
};

UntypedObject::~UntypedObject() = default;

} // namespace

QObject *newUntypedObject(QObject *parent) { return new UntypedObject(parent); }

// The cast is unchecked, so `object` must come from newUntypedObject().
int untypedObjectEvents(const QObject *object) { return static_cast<const UntypedObject *>(object)->events; }
