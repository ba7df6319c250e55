/*
 * Negates the shared IsCodeTaken lookup, run with IS_CODICE_EXIST on the article's code and the
 * alternative code set before Run.
 */
#include "warehouse/articles/CProcessCheckCodiceAlternativoUnico.h"
#include "warehouse/articles/ArticleCodes.h"

CProcessCheckCodiceAlternativoUnico::CProcessCheckCodiceAlternativoUnico(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {}

bool CProcessCheckCodiceAlternativoUnico::Run() {
    return !ArticleCodes::IsCodeTaken(GetDatabase(), "IS_CODICE_EXIST", m_strCodice, m_strCodiceAlternativo);
}
