/*
 * Steps dates over weekends and sorts probabilities into bands, with no shared state.
 */
#include "partners/people/ContattiDate.h"

namespace ContattiDate {

namespace {
// Qt numbers Monday 1 to Sunday 7, so this is true for 6 and 7. Public holidays count as working
// days.
bool Festivo(const QDate& d) {
    return d.dayOfWeek() >= Qt::Saturday;
}
} // namespace

QDateTime ProssimaData(const QDateTime& inizio, int giorni, int* aggiunti) {
    QDateTime data = inizio.addDays(giorni);
    int spostati = 0;
    while (Festivo(data.date())) {
        data = data.addDays(1);
        ++spostati;
    }
    if (aggiunti)
        *aggiunti = spostati;
    return data;
}

QDate DataBase(const QDate& oggi) {
    QDate data = oggi;
    while (Festivo(data))
        data = data.addDays(1);
    return data;
}

QDate DataLimite(const QDate& base, long giorni) {
    if (giorni <= 0)
        return base;
    QDate data = base;
    long contati = 0;
    for (;;) {
        // From a Friday with `giorni` 2, Friday counts 1, the weekend is skipped, Monday counts 2
        // and Tuesday is returned.
        if (!Festivo(data) && ++contati == giorni)
            return data.addDays(1);
        data = data.addDays(1);
    }
}

// 5 March 2024 gives 20240305, so numbers sort like dates.
long Numero(const QDate& data) {
    return long(data.year()) * 10000 + data.month() * 100 + data.day();
}

int StatoAlbero(bool nulla, long probabilita) {
    if (nulla || probabilita < 25)
        return 1;
    if (probabilita < 50)
        return 2;
    return probabilita < 75 ? 3 : 4;
}

// Unlike StatoAlbero, values above 100 get no band.
int BandaLista(bool nulla, long probabilita) {
    if (nulla || probabilita > 100)
        return -1;
    if (probabilita < 25)
        return 0;
    if (probabilita < 50)
        return 1;
    return probabilita < 75 ? 2 : 3;
}

} // namespace ContattiDate
