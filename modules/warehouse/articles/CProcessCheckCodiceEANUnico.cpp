/*
 * Negates the shared IsCodeTaken lookup, run with IS_CODICEEAN_EXIST on the article's code and the
 * EAN set beforehand.
 */
#include "warehouse/articles/CProcessCheckCodiceEANUnico.h"
#include "warehouse/articles/ArticleCodes.h"

CProcessCheckCodiceEANUnico::CProcessCheckCodiceEANUnico(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {}

bool CProcessCheckCodiceEANUnico::Run() {
    return !ArticleCodes::IsCodeTaken(GetDatabase(), "IS_CODICEEAN_EXIST", m_strCodice, m_strCodiceEAN);
}
