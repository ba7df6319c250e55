#pragma once
// How an exception that reached a place where the toolkit calls into the program (a button,
// a key, a timer, a list notice, a window's initialisation) is told to the user: through the
// one message function, owned by the window, with the stop icon. The window stays as it was
// and goes on working.
//
//   - CDBException: its text explained by the explainer the framework installs (the
//     database's own description of the error), else the engine's text as it stands;
//   - CUserException: nothing more (the user was told already);
//   - any other std::exception: its text; anything else: a general Italian text.
//
// Guard and Guarded are the catch for such places:
//
//     connect(button, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this] { OnNew(); }));
#include <QString>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class CDBException;
class QWidget;

// Thrown after the user has been told why an operation stops (a field that failed its check).
struct CUserException {};

class CExceptionReport {
public:
    CExceptionReport() = delete;

    using DBExplainer = std::function<QString(const CDBException&)>;

    // The text the user reads for the exception.
    static QString Text(const std::exception_ptr& e);
    // Shows the exception (call it in a catch block: the exception in flight by default).
    // Never throws.
    static void Show(QWidget* owner, const std::exception_ptr& e = std::current_exception()) noexcept;

    // Runs fn; an exception it throws is shown and gives false.
    template <class Fn> static bool Guard(QWidget* owner, Fn&& fn) noexcept {
        try {
            std::forward<Fn>(fn)();
            return true;
        } catch (...) {
            Show(owner);
            return false;
        }
    }
    // fn wrapped in Guard, for a slot (a signal's arguments that fn does not take are dropped).
    template <class Fn> static auto Guarded(QWidget* owner, Fn fn) {
        return [owner, fn = std::move(fn)](auto&&... args) {
            Guard(owner, [&] {
                if constexpr (std::is_invocable_v<const Fn&, decltype(args)...>)
                    fn(std::forward<decltype(args)>(args)...);
                else
                    fn();
            });
        };
    }

    // Installs the explanation of database errors; returns the previous one (empty: the text).
    static DBExplainer SetDBExplainer(DBExplainer explainer);
};
