#pragma once
// The keyed row forms, for tests that draw the same thing with each in turn: the 512-bit rows, the
// AVX2 ones and neither. A form the processor does not have falls to the one below it, so every
// form can be asked for anywhere.

#include "Graphics/KeyedRowWide.hpp"

enum class RowForm { Wide, Avx2, Narrow };
constexpr RowForm kRowForms[] = {RowForm::Wide, RowForm::Avx2, RowForm::Narrow};

// Turns off the forms above form; UseRowForm(RowForm::Wide) turns them all back on.
inline void UseRowForm(RowForm form)
{
    keyedRowsWideEnabled = form == RowForm::Wide;
    keyedRowsAvx2Enabled = form != RowForm::Narrow;
}

inline const char *RowFormName(RowForm form)
{
    return form == RowForm::Wide ? "wide" : form == RowForm::Avx2 ? "avx2" : "narrow";
}
