/*
 * Reads the same four stock figures as the base class, but from ARTICOLO_MODA_ESISTENZA. Run only
 * chooses the statement and its values; the inherited Leggi fills the inherited outputs.
 */
#include "warehouse/articles/CProcessGetDisponibilitaArticoloModa.h"

CProcessGetDisponibilitaArticoloModa::CProcessGetDisponibilitaArticoloModa(QWidget* owner,
                                                                           CDatabase* database)
    : CProcessGetDisponibilitaArticolo(owner, database) {}

bool CProcessGetDisponibilitaArticoloModa::Run() {
    if (m_strIdArticolo.isEmpty() || m_strIdScalaTaglia.isEmpty() || m_strIdTaglia.isEmpty() ||
        m_strIdColore.isEmpty())
        return true;
    // The values follow the order of the question marks: here the company precedes the article,
    // the reverse of the base class.
    return Leggi(
        QStringLiteral("SELECT ESISTENZA, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, DATA_PREVISTO_ARRIVO "
                       "FROM ARTICOLO_MODA_ESISTENZA WHERE (ID_SOCIETA = ?) AND (ID_ARTICOLO = ?) AND "
                       "(ID_SCALA_TAGLIA = ?) AND (ID_TAGLIA = ?) AND (ID_COLORE = ?) AND (ANNO = ?)"),
        {qlonglong(m_lIdSocieta), m_strIdArticolo, m_strIdScalaTaglia, m_strIdTaglia, m_strIdColore,
         AnnoCorrente()});
}
