#include "helper/request_generation.h"

#include <atomic>

namespace {
// One for the run: the transport stamps requests of every thread with it.
std::atomic<quint64> era{0};
} // namespace

quint64 SessionEra::current() { return era.load(std::memory_order_relaxed); }

void SessionEra::advance() { era.fetch_add(1, std::memory_order_relaxed); }
