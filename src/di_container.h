#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

// The service locator: lazy singletons (made on first lookup, then kept) and
// factories (a new instance on every lookup), keyed by type.
class ServiceLocator
{
public:
    template<typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> producer)
    {
        add(typeid(T), Entry{false, [producer] { return std::static_pointer_cast<void>(producer()); }, {}});
    }

    template<typename T>
    void registerFactory(std::function<std::shared_ptr<T>()> producer)
    {
        add(typeid(T), Entry{true, [producer] { return std::static_pointer_cast<void>(producer()); }, {}});
    }

    // Looking up a type that was never registered is a programming error.
    template<typename T>
    std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(resolve(typeid(T)));
    }

    template<typename T>
    bool isRegistered() const { return m_entries.count(typeid(T)) != 0; }

    std::size_t size() const { return m_entries.size(); }
    void reset() { m_entries.clear(); }

private:
    struct Entry
    {
        bool factory = false;
        std::function<std::shared_ptr<void>()> producer;
        std::shared_ptr<void> instance;
    };

    void add(std::type_index type, Entry entry);
    std::shared_ptr<void> resolve(std::type_index type);

    std::unordered_map<std::type_index, Entry> m_entries;
};

class ServiceNotRegistered : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

extern ServiceLocator sl;

// Fills the registry. Awaits only the settings store; fails (false, with the
// reason in *error) when the store cannot be loaded.
QCoro::Task<bool> init(QString *error = nullptr);
