#pragma once
// The year-end close of one business area (warehouse, returnable containers, fuel station),
// registered by the area's module and run by the shell's year-end close. The shell asks each
// registered area for the initial and enabled state of its options before the close dialog,
// then runs it with the company, site, year and the options chosen there, inside the close's
// one transaction: an area close never begins, commits or rolls back a transaction, and it
// replaces the opening data of the new year (stock carried, numbering reset, readings), never
// adds to them, so that closing the same year again carries the same rows once.
#include <QMap>
#include <functional>
#include <memory>

class CDatabase;
class QWidget;

class IDorvoChiusuraArea {
public:
    enum EArea { eMagazzino = 0, eVuoti = 1, eDistributore = 2 };
    // The options, by the close dialog's check box.
    enum EOpzione {
        eRiportaGiacenze = 304,             // warehouse stock carried into the new year
        eReimpostaProgressivi = 305,        // document numbering restarted at 1
        eAggiornaLetturaErogatori = 306,    // dispensers' start-of-year reading
        eRiportaGiacenzeCisterne = 307,     // tank stock carried
        eRiportaGiacenzeVuoti = 308,        // containers stock carried
        eRigeneraGiacenzeAnnoDaChiudere = 314,
        eRiapriAnnoGiaChiuso = 315,
        eRigeneraGiacenzeAnnoDaAprire = 316,
    };
    struct SParametri {
        long idSocieta = -1;
        long idSede = -1;
        int annoChiusura = 0; // the year closed; the year opened is the next one
        QMap<int, bool> opzioni;
        bool Opzione(EOpzione o) const { return opzioni.value(o, false); }
    };

    virtual ~IDorvoChiusuraArea() = default;
    // The company proposed and whether the year after the one proposed is already opened:
    // the area may set its options' initial state from them.
    virtual void Prepara(long idSocieta, bool annoGiaChiuso) {
        (void)idSocieta;
        (void)annoGiaChiuso;
    }
    // The option's initial state and whether the user may change it.
    virtual bool GetOpzione(EOpzione opzione) const = 0;
    virtual bool GetEnableOpzione(EOpzione opzione) const = 0;
    // The close, inside the caller's transaction on `database`; false when it failed (the
    // area has told the user why).
    virtual bool Run(CDatabase* database, const SParametri& parametri) = 0;
};

class CDorvoChiusuraAreaRegistry {
public:
    using Creator = std::function<std::unique_ptr<IDorvoChiusuraArea>(QWidget* owner, CDatabase* database)>;

    CDorvoChiusuraAreaRegistry() = delete;
    // A later registration replaces the earlier one; an empty creator removes it.
    static void Register(IDorvoChiusuraArea::EArea area, Creator creator);
    static const Creator* Get(IDorvoChiusuraArea::EArea area);
    static void Clear();
};
