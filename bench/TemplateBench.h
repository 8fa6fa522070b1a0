#pragma once

#include <QStringList>
#include <QTextStream>

// "template": the filter template replayed in a reopened workbench window on
// the whole default table, against the same steps one by one.
int templateWorkload(QTextStream &out, const QStringList &arguments);
