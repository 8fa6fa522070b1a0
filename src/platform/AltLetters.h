#pragma once

#include <QString>

// A caption as a sentence or a message quotes it: without its Alt letter
// ("上一步过滤反选(&R)" reads "上一步过滤反选"), which is a keyboard aid of
// the control and no part of its name. A written "&&" stays one "&".
QString captionWithoutAltLetter(QString caption);
