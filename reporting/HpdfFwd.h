#pragma once
// The PDF writer's document and page handles, declared as the writer declares them, for the
// headers that only pass them on.
typedef struct _HPDF_Doc_Rec* HPDF_Doc;
typedef struct _HPDF_Dict_Rec* HPDF_Dict;
typedef HPDF_Dict HPDF_Page;
typedef HPDF_Dict HPDF_Font;
