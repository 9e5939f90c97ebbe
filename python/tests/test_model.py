"""The module against the vardo command: the same models give the same
results, the data check's errors raise with their codes, and analyses on
several threads keep to their own models."""

import copy
import json
import os
import shutil
import subprocess
import sys
import threading
import warnings

import numpy as np
import pytest

import vardo

COMMAND = os.environ["VARDO_COMMAND"]
EXAMPLES = os.path.join(os.environ["VARDO_SOURCE"], "examples")
JOBS = [("rigid2d", "PORTAL"), ("rigid2d", "BEAM"), ("rigid3d", "FRAME"), ("grid2d", "GRID"),
        ("pin2d", "TRUSS"), ("pin3d", "TOWER")]
TABLES = [("displacements", "displacements", ["node"]), ("endForces", "end_forces", ["element", "node1", "node2"]),
          ("reactions", "reactions", ["node"])]


def run(*args, cwd):
    return subprocess.run([COMMAND, *args], cwd=cwd, capture_output=True, text=True, check=True).stdout


def exported(program, job, folder):
    for name in os.listdir(os.path.join(EXAMPLES, program)):
        if name.split(".")[0] == job:
            shutil.copy(os.path.join(EXAMPLES, program, name), folder)
    path = os.path.join(folder, job + ".json")
    with open(path, "w") as file:
        file.write(run("export", job, cwd=folder))
    return path


def command_tables(path, folder, solver="sparse", table=None, stations=None):
    """The tables of vardo analyse --solver solver, as arrays per case."""
    args = ["analyse", path, "--solver", solver, "--format", "json"]
    if table:
        args += ["--table", table] + (["--stations", str(stations)] if stations else [])
    document = json.loads(run(*args, cwd=folder))
    keys = [table] if table else [key for key, _, _ in TABLES]
    tables = {}
    for key in keys:
        tables[key] = [np.array([[float(v) for v in row.values() if not isinstance(v, str)] for row in case[key]])
                       .reshape(len(case[key]), -1) for case in document["results"]]
    return tables


@pytest.mark.parametrize("program,job", JOBS)
@pytest.mark.parametrize("solver", ["sparse", "frontal"])
def test_results_equal_the_command(program, job, solver, tmp_path):
    """The sparse solver's within 1e-12 of each table's largest value, the
    programs' frontal solver's to the bit."""
    path = exported(program, job, str(tmp_path))
    expected = command_tables(path, str(tmp_path), solver)
    results = vardo.Model.from_json(path).analyse(solver)
    assert results.program == program and results.solver == solver
    for key, method, keys in TABLES:
        assert results.columns(key)[:len(keys)] == keys
        assert results.cases == len(expected[key])
        for case in range(1, results.cases + 1):
            got, want = getattr(results, method)(case), expected[key][case - 1]
            assert got.shape == want.shape
            if solver == "frontal":
                np.testing.assert_array_equal(got, want)
                continue
            np.testing.assert_array_equal(got[:, :len(keys)], want[:, :len(keys)])
            scale = max(np.abs(want[:, len(keys):]).max(initial=0.0), 1e-300)
            assert np.abs(got - want).max(initial=0.0) <= 1e-12 * scale
    for balance in results.equilibrium:
        assert np.abs(balance.out_of_balance).max() <= 1e-9 * max(np.abs(balance.applied).max(), 1.0)


@pytest.fixture(scope="module")
def portal(tmp_path_factory):
    folder = str(tmp_path_factory.mktemp("portal"))
    with open(exported("rigid2d", "PORTAL", folder)) as file:
        return json.load(file)


def test_model_reads_dict_and_gives_it_back(portal):
    model = vardo.Model.from_json(portal)
    assert model.to_json() == portal
    assert model.check() == []


@pytest.mark.parametrize("mend,codes", [
    (lambda m: m.update(supports=[]), [2029]),
    (lambda m: m["elements"][1].update(node2=m["elements"][1]["node1"]), [2022]),
])
def test_data_errors_raise_with_their_codes(portal, mend, codes):
    broken = copy.deepcopy(portal)
    mend(broken)
    model = vardo.Model.from_json(broken)
    for attempt in (model.check, model.analyse):
        with pytest.raises(vardo.DataError) as raised:
            attempt()
        assert raised.value.codes == codes
        assert all(isinstance(f, vardo.Finding) for f in raised.value.findings)
        assert all(f.code >= 2000 and str(f.code) in f.text and f.message in f.text for f in raised.value.findings)


def test_refused_model_raises_value_error(portal):
    broken = copy.deepcopy(portal)
    broken["loadCases"][0]["nodeload"] = []
    with pytest.raises(ValueError, match="loadCases/0/nodeload"):
        vardo.Model.from_json(broken)
    with pytest.raises(ValueError):
        vardo.Model.from_json({"format": "vardo-model"})


@pytest.mark.parametrize("solver,code,node", [("sparse", 2037, 2), ("frontal", 2036, 5)])
def test_a_mechanism_raises_solution_error(portal, solver, code, node):
    """With the code and the freedom each solver reports, as vardo analyse tells them."""
    loose = copy.deepcopy(portal)
    for support in loose["supports"]:
        support["cells"] = ["F", "D", "F"]
    with pytest.raises(vardo.SolutionError) as raised:
        vardo.Model.from_json(loose).analyse(solver)
    assert raised.value.codes == [code] and (raised.value.node, raised.value.component) == (node, 1)


@pytest.mark.parametrize("solver", ["sparse", "frontal"])
def test_warnings_go_through_warnings_with_their_codes(portal, solver):
    long_load = copy.deepcopy(portal)
    long_load["loadCases"][0]["elementLoads"][0]["cells"] = ["-5", "", "9", "", "", "", ""]
    with pytest.warns(vardo.VardoWarning) as caught:
        vardo.Model.from_json(long_load).analyse(solver)
    assert [w.message.code for w in caught] == [2005]
    assert "Load dimensions out of range (2005)" in str(caught[0].message)


def analysed_at_once(models, solver):
    """Each model analysed on a thread of its own, all started together."""
    together = [None] * len(models)

    def analyse(i):
        together[i] = models[i].analyse(solver)

    threads = [threading.Thread(target=analyse, args=(i,)) for i in range(len(models))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return together


@pytest.mark.parametrize("solver,count", [("sparse", 8), ("frontal", 4)])
def test_threads_analysing_at_once_give_each_model_its_own(solver, count, tmp_path):
    """The sparse path in parallel; the frontal path takes the programs'
    state one thread at a time."""
    models = []
    for bays in range(1, count + 1):
        text = run("generate", "planeframe", "--storeys", "3", "--bays", str(bays), "--cases", "3", cwd=str(tmp_path))
        models.append(vardo.Model.from_json(json.loads(text)))
    alone = [m.analyse(solver) for m in models]
    for mine, theirs in zip(alone, analysed_at_once(models, solver)):
        assert theirs.solver == solver
        for case in range(1, mine.cases + 1):
            np.testing.assert_array_equal(mine.displacements(case), theirs.displacements(case))
            np.testing.assert_array_equal(mine.end_forces(case), theirs.end_forces(case))
            np.testing.assert_array_equal(mine.reactions(case), theirs.reactions(case))


def command_sets(folder, job, *selection):
    document = json.loads(run("results", job, *selection, "--format", "json", cwd=folder))
    return [{key: np.array([[float(v) for v in row.values()] for row in entry[key]]) for key, _, _ in TABLES}
            for entry in document["results"]]


@pytest.mark.parametrize("program,job,texts", [
    ("rigid2d", "PORTAL", ["1*1.4+2*1.6", "1*1+3*1.5", "1*1.2+2*1.2+3*1.2"]),
    ("rigid3d", "FRAME", ["1*1.35+2*1.5", "1*1+3*-1.5"]),
])
def test_combinations_and_envelopes_equal_the_command(program, job, texts, tmp_path):
    """Against the job's own results, which the programs' frontal solver wrote."""
    folder = str(tmp_path)
    results = vardo.Model.from_json(exported(program, job, folder)).analyse()
    made = [results.combination(texts[0])] + list(results.envelope(texts))
    wanted = command_sets(folder, job, "--combination", texts[0]) + command_sets(folder, job, "--envelope", *texts)
    assert [m.label for m in made] == [texts[0], "max", "min"]
    for got, want in zip(made, wanted):
        for key, method, _ in TABLES:
            scale = np.abs(want[key]).max()
            assert np.abs(getattr(got, method)() - want[key]).max() <= 1e-9 * scale


def test_refused_combinations_raise_value_error(portal):
    results = vardo.Model.from_json(portal).analyse()
    for text in ["1*1.4+9*1", "1*0", "", "1.4*"]:
        with pytest.raises(ValueError):
            results.combination(text)
    with pytest.raises(ValueError, match="at most 10"):
        results.envelope(["1*1"] * 11)


def example(name, *args):
    path = os.path.join(os.environ["VARDO_SOURCE"], "examples", "python", name)
    return subprocess.run([sys.executable, path, *args], capture_output=True, text=True, check=True).stdout


def test_the_example_beam_prints_its_deflection_and_reactions():
    assert example("beam.py") == "mid-span dz  -0.0080 m\nreactions Rz [30. 30.]\n"


def test_the_example_section_loop_picks_the_lightest_beam_within_span_360():
    printed = example("sections.py")
    assert "305x165x40    40.3      -9.45 mm      635" in printed
    assert printed.endswith("lightest within span/360: 305x165x40\n")


def test_the_example_portal_frame_prints_its_sway_and_plots_it_where_matplotlib_is(tmp_path):
    target = tmp_path / "sway.png"
    printed = example("portal.py", str(target))
    assert "height 4.0 m  sway   3.27 mm  base moment  14.00 kNm" in printed
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        assert printed.endswith("matplotlib is not installed: no plot\n") and not target.exists()
        return
    assert target.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_every_public_class_and_method_is_documented_and_stubbed():
    import inspect
    stub = open(os.path.join(os.path.dirname(vardo.__file__), "__init__.pyi")).read()
    for name in vardo.__all__ + ["Finding"]:
        cls = getattr(vardo, name)
        if not inspect.isclass(cls):
            assert "\n%s: " % name in stub, name
            continue
        assert cls.__doc__ and "class %s" % name in stub, name
        for member, value in vars(cls).items():
            if not member.startswith("_") and inspect.isfunction(getattr(value, "__func__", value)):
                assert value.__doc__ or getattr(value, "__func__", value).__doc__, name + "." + member
                assert "def %s(" % member in stub, name + "." + member
