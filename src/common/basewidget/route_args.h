#pragma once
#include <QString>
#include <any>
#include <type_traits>
#include <utility>

// What a route is opened with: one value of the type its screen registered for it
// (a plain struct of the feature, declared in the feature's routes header), or none.
//
//   navigation.pushNamed(QStringLiteral("ProductDetails"), ProductDetailsArgs{.productId = 42});
//   if (const auto *args = routeArgs.get<ProductDetailsArgs>()) ...
class RouteArgs
{
public:
    RouteArgs() = default;
    template<typename T, typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, RouteArgs>>>
    RouteArgs(T &&value) : m_value(std::forward<T>(value))
    {
    }

    bool isEmpty() const { return !m_value.has_value(); }
    template<typename T>
    bool holds() const
    {
        return std::any_cast<T>(&m_value) != nullptr;
    }
    // The value when it is a T; null when it is another type or there is none.
    template<typename T>
    const T *get() const
    {
        return std::any_cast<T>(&m_value);
    }
    // The value's type as the compiler names it, for warnings ("none" when empty).
    QString typeName() const { return isEmpty() ? QStringLiteral("none") : QString::fromLatin1(m_value.type().name()); }

private:
    std::any m_value;
};
