#pragma once
#include "helper/change_notifier.h"

#include <QPointer>
#include <array>
#include <cstddef>
#include <initializer_list>

// The busy flags one step of a controller shows while it runs (a spinner on a button, a
// disabled form): raised and told to the listeners when the step starts, lowered and told
// when it ends, on every way out of it. The controller is held weakly: a step whose
// controller went away while it waited touches nothing.
//
//     QCoro::Task<ResponseModel> RegistrationController::verifyEmail(QString email)
//     {
//         const BusyFlags<RegistrationController> busy(*this, {&RegistrationController::m_isVerificationLoading});
//         ApiResponse response = co_await service().verifyEmail(email, m_typedCode);
//         ...
//     }   // lowered and told here, after the result is made and before the caller resumes
template<typename Owner>
class BusyFlags final
{
public:
    using Flag = bool Owner::*;
    static constexpr std::size_t maxFlags = 3;

    BusyFlags(Owner &owner, std::initializer_list<Flag> flags) : m_owner(&owner)
    {
        Q_ASSERT(flags.size() > 0 && flags.size() <= maxFlags);
        for (const Flag flag : flags) {
            if (m_count < maxFlags)
                m_flags[m_count++] = flag;
        }
        setFlags(true);
        owner.notifyListeners();
    }
    ~BusyFlags() { lower(); }

    BusyFlags(const BusyFlags &) = delete;
    BusyFlags &operator=(const BusyFlags &) = delete;

    // Lowers the flags and tells the listeners now; the rest of the step runs without
    // showing them. Once only: the end of the step then changes nothing.
    void lower()
    {
        if (!m_raised)
            return;
        m_raised = false;
        if (!m_owner)
            return;
        setFlags(false);
        m_owner->notifyListeners();
    }

private:
    void setFlags(bool value)
    {
        for (std::size_t i = 0; i < m_count; ++i)
            (m_owner->*m_flags[i]) = value;
    }

    QPointer<Owner> m_owner;
    std::array<Flag, maxFlags> m_flags{};
    std::size_t m_count = 0;
    bool m_raised = true;
};
