#pragma once
// How a driver asks the user which kind of closure or register report to print: the GUI part
// installs the chooser (the dialog "Scelta tipo di rapporto chiusura..."); without one (a
// console program, a test) the default item is taken.
#include <QList>
#include <QString>
#include <functional>

class CSceltaRapportoChiusura {
public:
    struct CItem {
        long value = 0;
        QString description;
        bool isDefault = false;
    };
    // `list` names the list ("chiusura", "rapporto"), so that each keeps its own last choice.
    using Chooser = std::function<long(const QString& list, const QList<CItem>& items)>;

    // Installs the chooser; returns the previous one.
    static Chooser SetChooser(Chooser chooser);
    // The chosen item's value; -1 when nothing was chosen (and, without a chooser, no item is
    // the default).
    static long Choose(const QString& list, const QList<CItem>& items);
};
