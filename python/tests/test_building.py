"""Models built in code, cell by cell as the programs' tables hold them:
refused as the table editor refuses a cell, analysed as vardo analyses the
same model; jobs written and read through vardo's own import and export;
the tables along the members, and pandas."""

import json
import os
import sys

import numpy as np
import pytest

import vardo
from test_model import command_tables, exported, run


def portal_frame(height=4.0, span=6.0):
    """A fixed-base portal in rigid2d: a sway load in case 2, a load on the beam in case 3."""
    model = vardo.Model("rigid2d", job_name="Portal", job_number="P-1")
    for x, z in ((0, 0), (0, height), (span, height), (span, 0)):
        model.add_node(x, z)
    steel = model.add_property(2.1e8, 78.5, 5.3e-3, 8.4e-5)
    for n in (1, 2, 3):
        model.add_member(n, n + 1, steel)
    model.add_support(1, "D", "D", "D")
    model.add_support(4, "D", "D", "S2000")   # a rotational spring at the base
    model.add_node_load(2, 2, 10, 0, 0)
    model.add_member_load(3, 2, -5)
    return model


def test_a_model_built_in_code_is_analysed_as_vardo_analyses_its_json(tmp_path):
    model = portal_frame()
    document = model.to_json()
    assert document["nodes"][1] == {"node": 2, "cells": ["0", "4"]}
    assert document["elements"][0] == {"element": 1, "node1": 1, "node2": 2, "property": 1, "family": 1,
                                       "ratios": ["", ""]}
    assert document["properties"][0]["cells"] == ["2.1E8", "78.5", "0.0053", "0.000084", "", "", ""]
    assert document["loadCases"][1]["elementLoads"] == [{"element": 2, "cells": ["-5", "", "", "", "", "", ""]}]
    path = str(tmp_path / "portal.json")
    with open(path, "w") as file:
        json.dump(document, file)
    for solver in ("frontal", "sparse"):
        expected = command_tables(path, str(tmp_path), solver)
        results = model.analyse(solver)
        for key, method in (("displacements", "displacements"), ("endForces", "end_forces"), ("reactions", "reactions")):
            for case in range(1, results.cases + 1):
                got, want = getattr(results, method)(case), expected[key][case - 1]
                if solver == "frontal":
                    np.testing.assert_array_equal(got, want)
                else:
                    assert np.abs(got - want).max() <= 1e-12 * np.abs(want).max()


def test_numbers_go_into_cells_as_a_user_would_type_them():
    model = vardo.Model("rigid2d")
    model.add_property(2.1e8, np.float64(78.5), 0.005, 1 / 3, 12345678, None, "1E-4")
    assert model.to_json()["properties"][0]["cells"] == ["2.1E8", "78.5", "0.005", "0.333333", "12345678", "", "1E-4"]


@pytest.mark.parametrize("build,error,words", [
    (lambda m: m.add_node(1, 2, 3), ValueError, "3 cells given where CO-ORDS has 2"),
    (lambda m: m.add_property("A1"), ValueError, "a command letter ends the edit"),
    (lambda m: m.add_property("123456789"), ValueError, "longer than 8 characters"),
    (lambda m: m.add_property("\\UB203"), ValueError, "a backslash runs the section library"),
    (lambda m: m.add_property(float("nan")), ValueError, "no number a cell can hold"),
    (lambda m: m.add_support(1, True), TypeError, "True or False"),
    (lambda m: m.add_member(0, 1, 1), ValueError, "no node, element or property number"),
    (lambda m: m.add_member(1, 2, 1.5), ValueError, "no node, element or property number"),
    (lambda m: m.add_node_load(1, 1, 10), ValueError, "cases 2 to 30"),
    (lambda m: m.add_member_load(31, 1, 10), ValueError, "cases 2 to 30"),
    (lambda m: vardo.Model("rigid4d"), ValueError, "not one of rigid3d"),
])
def test_cells_are_refused_as_the_table_editor_refuses_them(build, error, words):
    model = vardo.Model("rigid2d")
    with pytest.raises(error, match=words):
        build(model)
    assert model.to_json()["nodes"] == [] and model.to_json()["properties"] == []


def test_a_load_case_given_later_brings_the_cases_before_it():
    model = portal_frame()
    model.add_node_load(5, 3, 0, -20, 0)
    assert [c["case"] for c in model.to_json()["loadCases"]] == [2, 3, 4, 5]
    results = model.analyse()
    assert results.cases == 5
    assert not results.displacements(4)[:, 1:].any()
    assert results.reactions(5)[:, 2].sum() == pytest.approx(20)


def test_jobs_are_written_and_read_as_vardo_imports_and_exports_them(tmp_path):
    folder = str(tmp_path)
    exported("rigid3d", "FRAME", folder)
    frame = vardo.Model.from_job(os.path.join(folder, "FRAME"))
    assert frame.to_json() == json.loads(run("export", "FRAME", cwd=folder))

    portal = portal_frame()
    job = tmp_path / "PORTAL2"
    portal.to_job(job)
    assert sorted(os.listdir(folder)).count("PORTAL2.G1") == 1
    again = vardo.Model.from_job(str(job) + ".G1")
    np.testing.assert_array_equal(again.analyse("frontal").end_forces(3), portal.analyse("frontal").end_forces(3))
    with pytest.raises(FileExistsError, match="replace=True"):
        portal.to_job(job)
    portal.add_node_load(2, 3, 5, 0, 0)
    portal.to_job(job, replace=True)
    assert vardo.Model.from_job(job).to_json()["loadCases"][0]["nodeLoads"][1]["cells"] == ["5", "0", "0"]
    with pytest.raises(FileNotFoundError):
        vardo.Model.from_job(tmp_path / "NONE")


def test_auto_chooses_as_vardo_analyse_chooses(tmp_path):
    assert portal_frame().analyse().solver == "frontal"
    # Past the 2996 nodes a job holds.
    large = vardo.Model.from_json(json.loads(run("generate", "planeframe", "--storeys", "60", "--bays", "50",
                                                 cwd=str(tmp_path))))
    assert large.analyse().solver == "sparse"
    with pytest.raises(ValueError, match="solver=\"sparse\""):
        large.analyse("frontal")
    with pytest.raises(ValueError, match="solver must be"):
        large.analyse("banded")


@pytest.mark.parametrize("solver", ["sparse", "frontal"])
def test_along_and_extremes_equal_the_command(solver, tmp_path):
    folder = str(tmp_path)
    path = exported("rigid2d", "PORTAL", folder)
    results = vardo.Model.from_json(path).analyse(solver)
    along = command_tables(path, folder, solver, "along", 5)["along"]
    document = json.loads(run("analyse", path, "--solver", solver, "--table", "extremes", "--format", "json", cwd=folder))
    assert results.columns("along") == ["element", "x", "Fx", "Fz", "My", "dx", "dz"]
    for case in range(1, results.cases + 1):
        got = results.along(case, stations=5)
        scale = np.abs(along[case - 1]).max()
        assert got.shape == along[case - 1].shape
        assert np.abs(got - along[case - 1]).max() <= 1e-12 * scale
        extremes = results.extremes(case)
        for row in document["results"][case - 1]["extremes"]:
            mine = extremes[row["component"]][row["element"] - 1]
            want = [row["element"], row["max"], row["xmax"], row["min"], row["xmin"]]
            assert np.abs(mine - want).max() <= 1e-12 * max(scale, 1.0)
    with pytest.raises(ValueError, match="2 to 1000"):
        results.along(1, stations=1)


def test_tables_as_pandas_frames():
    pandas = pytest.importorskip("pandas")
    results = portal_frame().analyse()
    frames = results.to_pandas(stations=3)
    assert set(frames) == {"displacements", "endForces", "reactions", "along", "extremes"}
    forces = frames["endForces"]
    assert list(forces.columns[:4]) == ["case", "element", "node1", "node2"]
    assert forces["element"].dtype == np.int64
    np.testing.assert_array_equal(forces[forces["case"] == 3].to_numpy()[:, 1:], results.end_forces(3))
    assert isinstance(frames["extremes"], pandas.DataFrame)
    assert list(frames["extremes"].columns) == ["case", "element", "component", "max", "xmax", "min", "xmin"]
    my = frames["extremes"].query("case == 3 and component == 'My'")
    np.testing.assert_array_equal(my[["max", "xmax", "min", "xmin"]].to_numpy(), results.extremes(3)["My"][:, 1:])


def test_to_pandas_without_pandas_says_what_it_needs(monkeypatch):
    results = portal_frame().analyse("sparse")
    monkeypatch.setitem(sys.modules, "pandas", None)
    with pytest.raises(ImportError, match="python3-pandas"):
        results.to_pandas()


def test_self_weight_along_the_members(tmp_path):
    """A fixed beam's own weight along it: wL^2/12 at each end and reactions
    equal to the weight, as vardo analyse --self-weight members gives them;
    by the programs' rule (the default) half the weight at each node and no
    end moment."""
    model = vardo.Model("rigid2d")
    model.add_node(0, 0)
    model.add_node(6, 0)
    model.add_member(1, 2, model.add_property(2.1e8, 78.5, 5.3e-3, 8.4e-5))
    model.add_support(1, "D", "D", "D")
    model.add_support(2, "D", "D", "D")
    w, length = 78.5 * 5.3e-3, 6.0
    results = model.analyse(self_weight="members")
    assert (results.solver, results.self_weight) == ("sparse", "members")
    assert results.columns("endForces")[3:] == ["Fx1", "Fz1", "My1", "Fx2", "Fz2", "My2"]
    forces = results.end_forces(1)[0, 3:]
    # The supports are springs of 1E12 (the programs' rule): against 4EI/L of
    # the beam they give way by some parts in 1E9.
    np.testing.assert_allclose(np.abs(forces[[2, 5]]), w * length**2 / 12, rtol=1e-7)
    np.testing.assert_allclose(results.reactions(1)[:, 2].sum(), w * length, rtol=1e-9)

    path = str(tmp_path / "beam.json")
    with open(path, "w") as file:
        json.dump(model.to_json(), file)
    document = json.loads(run("analyse", path, "--self-weight", "members", "--format", "json", cwd=str(tmp_path)))
    assert document["selfWeight"] == "members"
    want = np.array([v for v in document["results"][0]["endForces"][0].values()][3:], dtype=float)
    assert np.abs(forces - want).max() <= 1e-12 * np.abs(want).max()

    nodes = model.analyse()
    assert (nodes.solver, nodes.self_weight) == ("frontal", "nodes")
    assert np.abs(nodes.end_forces(1)[0, [5, 8]]).max() <= 1e-9 * w * length**2
    with pytest.raises(ValueError, match="frontal solver keeps to the programs' rules"):
        model.analyse("frontal", self_weight="members")
    with pytest.raises(ValueError, match="self_weight must be"):
        model.analyse(self_weight="beams")
