#pragma once
#include <QThreadPool>
#include <QtGlobal>

#include <memory>
#include <type_traits>
#include <utility>

// Work on an answer too large to be done within a frame (parsing a long conversation,
// reading its thousands of records, freeing the ones it replaces) goes to a worker
// thread; smaller work is done at once, without a turn of the event loop. The work must
// touch nothing but what it is given: it runs beside the event loop.
//
// Work whose result is awaited is handed to QtConcurrent::run by the caller itself, as a
// function and its arguments (awaited with QCoro: the caller resumes on its own thread):
// a closure with captures passed by value into a coroutine template of ours freed an
// answer's headers while they were still in use (GCC 12).
namespace WorkAside {

// A JSON answer of this size takes a few milliseconds to parse and read on a fast
// machine, several on a busy one.
inline constexpr qsizetype kBytes = 128 * 1024;

inline bool worthIt(qsizetype bytes) { return bytes >= kBytes; }

// Lets `garbage` go on a worker thread: thousands of records take milliseconds to free.
// Nothing else may hold parts of it but through Qt's shared values (their counts are
// atomic).
template<typename T>
void release(T &&garbage)
{
    static_assert(!std::is_lvalue_reference_v<T>, "hand the garbage over with std::move");
    auto held = std::make_shared<std::decay_t<T>>(std::move(garbage));
    QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}

} // namespace WorkAside
