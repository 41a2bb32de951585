#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

// The registry's mechanism and the run's one registry, `sl`, on their own: code that
// looks a service up includes this file and nothing of what the program registers
// (di_container.h, which fills `sl` at start-up, stands above every feature).

class ServiceNotRegistered : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class ServiceAlreadyRegistered : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// The service locator: lazy singletons (made on first lookup, then kept), prepared
// instances (made before registration, handed back on every lookup) and factories
// (a new instance on every lookup), keyed by the type they are looked up as. A type
// registered twice is a programming error (ServiceAlreadyRegistered).
//
// One object may stand under its class and interfaces at once:
//
//     sl.registerLazySingleton<Clock, TimeSource>([] { return std::make_shared<Clock>(); });
//
// Whichever of them is looked up first makes the one object; the others hand it back.
// (A feature's repositories and services are registered apart under their class and
// their interface: feature_module.h.)
class ServiceLocator
{
public:
    template<typename T, typename... Interfaces>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> producer)
    {
        static_assert((std::is_base_of_v<Interfaces, T> && ...), "registered under an interface it does not have");
        add(typeid(T), Entry{false, erase(std::move(producer)), {}});
        (add(typeid(Interfaces), Entry{false, [this] { return asInterface<Interfaces, T>(); }, {}}), ...);
    }

    // A lazy singleton that prepare() makes before anything looks it up: the objects
    // every run stands on, made while the registry fills, in the order registered.
    template<typename T>
    void registerPrepared(std::function<std::shared_ptr<T>()> producer)
    {
        registerLazySingleton<T>(std::move(producer));
        m_toPrepare.push_back(typeid(T));
    }
    // Makes each prepared entry that is not made yet, in the order they were registered.
    void prepare()
    {
        for (const std::type_index &type : m_toPrepare)
            resolve(type);
    }
    template<typename T>
    void registerSingleton(std::shared_ptr<T> instance)
    {
        add(typeid(T), Entry{false, {}, std::static_pointer_cast<void>(std::move(instance))});
    }

    template<typename T>
    void registerFactory(std::function<std::shared_ptr<T>()> producer)
    {
        add(typeid(T), Entry{true, erase(std::move(producer)), {}});
    }

    // Throws ServiceNotRegistered for a type that was never registered: that is a
    // programming error, never a run-time condition to recover from.
    template<typename T>
    std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(resolve(typeid(T)));
    }

    template<typename T>
    bool isRegistered() const { return m_entries.count(typeid(T)) != 0; }

    std::size_t size() const { return m_entries.size(); }
    // Whether the object under T is made already (a factory's never is).
    template<typename T>
    bool isMade() const
    {
        const auto found = m_entries.find(typeid(T));
        return found != m_entries.end() && found->second.instance != nullptr;
    }
    // Forgets every registration (the objects live on while someone holds them).
    // For tests and for a start-up that has to begin again.
    void reset()
    {
        m_entries.clear();
        m_toPrepare.clear();
    }

private:
    struct Entry
    {
        bool factory = false;
        std::function<std::shared_ptr<void>()> producer;
        std::shared_ptr<void> instance;
    };

    // The object of class T, seen as its Interface (the pointer a lookup as Interface
    // casts back).
    template<typename Interface, typename T>
    std::shared_ptr<void> asInterface()
    {
        return std::static_pointer_cast<void>(std::shared_ptr<Interface>(get<T>()));
    }

    template<typename T>
    static std::function<std::shared_ptr<void>()> erase(std::function<std::shared_ptr<T>()> producer)
    {
        return [producer = std::move(producer)] { return std::static_pointer_cast<void>(producer()); };
    }

    void add(std::type_index type, Entry entry);
    std::shared_ptr<void> resolve(std::type_index type);

    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::type_index> m_toPrepare;
};

extern ServiceLocator sl;
