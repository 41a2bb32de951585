#include "service_locator.h"

#include <string>

ServiceLocator sl;

void ServiceLocator::add(std::type_index type, Entry entry)
{
    if (m_entries.count(type))
        throw ServiceAlreadyRegistered(std::string("registered twice: ") + type.name());
    m_entries.emplace(type, std::move(entry));
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index type)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw ServiceNotRegistered(std::string("not registered: ") + type.name());
    // No registration happens while a producer runs, so the entry stays where it is.
    Entry &entry = it->second;
    if (entry.factory)
        return entry.producer();
    if (!entry.instance)
        entry.instance = entry.producer();
    return entry.instance;
}
