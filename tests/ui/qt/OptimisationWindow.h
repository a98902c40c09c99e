// An optimisation started from the dialog, on the default data with short
// runs of hour steps, against the positions of Mars that the same data give
// without any factor (made by the terminal front end): three intervals of
// ten days.
#pragma once

#include <fstream>

#include "WindowTestSupport.h"
#include "support/TabFields.h"
#include "ui/cli/TavProcess.h"

struct OptimisationWindow {
    OptimisationWindow() : p({"metod=GJ8", "t=3600"}) {
        DefaultDataCopy run({"metod=GJ8", "t=3600"});
        const TavResult r = RunTav(run.path(), {"--batch", "--slutdatum", "2006-10-01", "--koordinater", "--planeter",
                                                "Mar", "--typ", "H", "--koordsys", "Ekl"});
        EXPECT_EQ(r.status, 0) << r.err;
        std::ofstream reference(p.dir.path() / "OptRef/mar1.txt", std::ios::binary);
        for (const Fields& f : TabFileLines((run.path() / "PosMar.txt").string()))
            reference << f.at(0) << ";" << f.at(1) << ";" << f.at(2) << ";" << f.at(3) << ";" << f.at(4) << "\n";
    }
    void Start() {
        frmVal& d = p.dialog();
        d.txtSlut->setText("2006-10-01");
        d.chkSkrivKoord->setChecked(false);
        d.Box("chkOptimera")->setChecked(true);
        QTest::mouseClick(d.cmdStart, Qt::LeftButton);
    }
    WindowedProgram p;
};
