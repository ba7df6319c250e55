#pragma once
// The ordered due dates of one schedule or one bill, by value. Saved with its schedule: sorted
// by date, renumbered 1..n, each element written, and the schedule's stored due dates that
// are no longer listed deleted.
#include "data/warehouse/CDomainScadenza.h"
#include <QString>
#include <QVector>

// What an equal split of an amount into instalments takes.
struct SRateUguali {
    Decimal importo;
    // The number of instalments as typed: its leading whole number, 0 when there is none.
    QString numero;
    COleDateTime decorrenza;
    COleDateTime registrazione;
    int intervallo = 30; // days between two due dates
    bool primaAllaDecorrenza = false;
    int giornoDa = 0; // weekday window, 0 Monday .. 6 Sunday
    int giornoA = 6;
    long idTipoPagamento = -1;
    QString tipoPagamento;
    int precisione = 2;
};

class CDomainListaScadenze : public CDomainClass {
public:
    explicit CDomainListaScadenze(CDatabase* database = nullptr);
    CDomainListaScadenze(const CDomainListaScadenze& other) = default;
    CDomainListaScadenze& operator=(const CDomainListaScadenze& other) = default;
    ~CDomainListaScadenze() override;

    int GetSize() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    // std::invalid_argument outside 0..GetSize()-1.
    const CDomainScadenza& GetAt(int index) const;
    CDomainScadenza& ElementAt(int index);
    CDomainScadenza& operator[](int index) { return ElementAt(index); }
    const CDomainScadenza& operator[](int index) const { return GetAt(index); }
    int Add(const CDomainScadenza& item);
    void SetAt(int index, const CDomainScadenza& item) { ElementAt(index) = item; }
    void RemoveAt(int index);
    void RemoveAll() { m_items.clear(); }

    // A copy of the first due date with that key; an empty one without connection when none.
    CDomainScadenza GetByID(long id) const;

    // The sum of the amounts, unrounded.
    Decimal Get_TOTALE_SCADENZE() const;

    // The schedule whose due dates the list holds: the save deletes that schedule's stored
    // due dates that are no longer listed (all of them when the list is empty). Below 1 (not
    // set) the schedule is taken from the last element.
    long Get_ID_SCADENZARIO() const { return m_ID_SCADENZARIO; }
    void Set_ID_SCADENZARIO(long id) { m_ID_SCADENZARIO = id; }

    // Replaces the list with an equal split: each instalment the amount / count rounded to the
    // precision, the rounding remainder added to the first; the first due date at the start
    // date (when asked) or one interval after it, every due date moved forward day by day into
    // the weekday window and the next one an interval after the moved date. Each instalment:
    // the registration date, no payment date, the payment type, not fulfilled, NOTA "generata".
    // A window outside 0 <= from <= to <= 6 is refused with one warning: false, list emptied.
    bool GeneraRateUguali(const SRateUguali& rate);
    // The weekday window of generated due dates: "default/scadenzario/genscadenzesettimanada"
    // and "...settimanaa"; a missing key leaves the window open at its end (0 and 6).
    static void FinestraSettimanaConfigurata(CDatabase* database, int& giornoDa, int& giornoA);
    // Whether the window holds at least one weekday; else false after one warning.
    static bool ControllaFinestraSettimana(int giornoDa, int giornoA);

    // 1 add, 2 edit (with the clean-up of removed due dates); 3 is refused (false).
    bool DB_Update(EDB_Operation operation) override;

private:
    // Stores every due date in order and, on an edit, deletes the schedule's others.
    bool StoreItems(EDB_Operation operation);
    void CheckIndex(int index) const;

    QVector<CDomainScadenza> m_items;
    long m_ID_SCADENZARIO = -1;
};
