#pragma once
// The date arithmetic of the contacts: the next contact a number of days after a contact
// (moved past a weekend), and the window of the contact trees (the first working day from
// today and the day the count of working days ends). Pure: the callers give "today".
#include <QDate>
#include <QDateTime>

namespace ContattiDate {

// `inizio` plus `giorni` days (time of day kept), moved on to the Monday when it falls on a
// Saturday or a Sunday; `aggiunti` receives the days moved on (0 on a weekday).
QDateTime ProssimaData(const QDateTime& inizio, int giorni, int* aggiunti = nullptr);
// `oggi`, or the Monday after it when it is a Saturday or a Sunday.
QDate DataBase(const QDate& oggi);
// `base` when `giorni` is 0 or less; otherwise, counting Monday to Friday from `base`
// (itself included), the day after the day on which the count reaches `giorni`.
QDate DataLimite(const QDate& base, long giorni);
// The date as year x 10000 + month x 100 + day.
long Numero(const QDate& data);

// The probability band of a contact, by its stored value (`nulla`: no value stored):
// the trees' state image (1 below 25 or no value, 2 from 25, 3 from 50, 4 from 75);
int StatoAlbero(bool nulla, long probabilita);
// the list's icon (0 up to 24, 1 from 25, 2 from 50, 3 from 75 to 100; -1 for no value or
// a value above 100).
int BandaLista(bool nulla, long probabilita);

} // namespace ContattiDate
