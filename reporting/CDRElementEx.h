#pragma once
// The base of everything a report places on a page (lines, rectangles, pictures, text
// boxes). The report owns its elements; an element knows its report and the group in whose
// header or footer it stands.
class CDorvoReportEx;
class CDREGroup;

class CDRElementEx {
public:
    CDRElementEx() = default;
    virtual ~CDRElementEx();

    CDorvoReportEx* m_pReport = nullptr;
    CDREGroup* m_pGroup = nullptr;
};
