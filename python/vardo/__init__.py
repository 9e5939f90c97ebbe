"""VARDO's analysis engine in Python.

A model is built in code (``vardo.Model("rigid2d")`` and its ``add_...``
methods, cell by cell as the programs' tables hold them), read from the JSON
the ``vardo`` command reads and writes (``vardo.Model.from_json``) or from a
job (``vardo.Model.from_job``), checked by the programs' own data check
(``Model.check``) and analysed (``Model.analyse``): on the programs' own
frontal solver, their results to the bit, or on the sparse solver at any
size. The results are NumPy arrays with the node or element numbers in
their first columns, one-based as the jobs number them::

    import vardo
    model = vardo.Model.from_json("beam.json")
    results = model.analyse()
    print(results.displacements(2))

Errors of the data check raise ``vardo.DataError``, a failed solution
``vardo.SolutionError``; each carries its findings with the programs' codes
and texts. Warnings (a load past its member's end, a badly conditioned
matrix) go through Python's ``warnings`` as ``vardo.VardoWarning``.
"""

import json as _json
import numbers as _numbers
import os as _os
import warnings as _warnings

import numpy as _np

from . import _engine

__all__ = ["Model", "Results", "CombinedResults", "Equilibrium", "Finding", "DataError", "SolutionError", "VardoWarning",
           "SOLVERS"]

#: The solvers ``Model.analyse`` takes.
SOLVERS = ("auto", "frontal", "sparse")

# The tables of a job, as the reader numbers them.
_COORDS, _ELEMENTS, _PROPERTIES, _SUPPORTS, _ELEMENT_LOADS, _NODE_LOADS = range(6)


class Finding:
    """One error or warning of the data check or the analysis.

    ``code`` is the programs' error number (2022 ...), ``message`` its text,
    ``detail`` what the error box shows beneath it ("Element 3"), ``warning``
    whether the programs go on after it, and ``text`` the whole line as the
    ``vardo`` command tells it: "Duplicate Node No (2022) Element 3".
    """

    __slots__ = ("code", "message", "detail", "warning", "text")

    def __init__(self, code, message, detail, warning, text):
        self.code = code
        self.message = message
        self.detail = detail
        self.warning = warning
        self.text = text

    def __repr__(self):
        return "Finding(%d, %r)" % (self.code, self.text)

    def __str__(self):
        return self.text


class VardoWarning(UserWarning):
    """A warning of the engine; ``finding`` is the Finding, ``code`` its number."""

    def __init__(self, finding):
        super().__init__(finding.text)
        self.finding = finding
        self.code = finding.code


class DataError(Exception):
    """The data check found errors; ``findings`` lists them (Finding objects),
    ``codes`` their numbers."""

    def __init__(self, findings):
        self.findings = list(findings)
        self.codes = [f.code for f in self.findings]
        super().__init__("; ".join(f.text for f in self.findings) or "the data check failed")


class SolutionError(Exception):
    """The solution failed (a mechanism, a singular matrix); ``findings``
    lists what the solver reported, ``node`` and ``component`` the freedom
    whose pivot failed (0 when none is known)."""

    def __init__(self, findings, node=0, component=0):
        self.findings = list(findings)
        self.codes = [f.code for f in self.findings]
        self.node = node
        self.component = component
        text = "; ".join(f.text for f in self.findings) or "the solution failed"
        if node:
            text += " (node %d, component %d)" % (node, component)
        super().__init__(text)


def _findings(rows):
    return [Finding(*row) for row in rows]


def _warn(findings):
    for finding in findings:
        if finding.warning:
            _warnings.warn(VardoWarning(finding), stacklevel=3)


def _cell(value, kind, row, column, table, where, key=False):
    """A cell of a table as the JSON model holds it: a text as typed, a
    number as the text a user would type for it (the shortest the programs
    read back as it, or rounded to the 8 characters of a cell), None a blank
    cell; a node, element or property number (key) stays an integer."""
    if isinstance(value, bool):
        raise TypeError("%s: cell %d is True or False, not a number or a text" % (where, column))
    if key:
        if not isinstance(value, _numbers.Integral) or not 1 <= int(value) <= 2147483647:
            raise ValueError("%s: cell %d (%s row %d): %r is no node, element or property number"
                             % (where, column, table, row, value))
        return int(value)
    if value is None:
        text = ""
    elif isinstance(value, _numbers.Integral) and len(str(int(value))) <= 8:
        text = str(int(value))
    elif isinstance(value, _numbers.Real):
        text = _engine.number_cell(float(value))
        if not text:
            raise ValueError("%s: cell %d: %r is no number a cell can hold" % (where, column, value))
    elif isinstance(value, str):
        text = value
    else:
        raise TypeError("%s: cell %d is a %s, not a number or a text" % (where, column, type(value).__name__))
    refusal = _engine.cell_refusal(kind, row, text)
    if refusal:
        raise ValueError("%s: cell %d (%s row %d): the table editor does not take %r: %s"
                         % (where, column, table, row, text, refusal))
    return text


class Model:
    """A structural model of one of the five programs, held in the engine's memory.

    Build one in code: ``Model("rigid2d")``, then ``add_node``,
    ``add_member``, ``add_property``, ``add_support``, ``add_node_load`` and
    ``add_member_load``, each a row of the programs' tables with its cells
    as the table holds them: a text as typed ("D", "S2000"), or a number,
    written into its cell as the text a user would type for it. Or read one
    with ``Model.from_json(path_or_dict)`` or ``Model.from_job(path)``, and
    write it with ``to_json()`` or ``to_job(path)``. ``check()`` runs the
    programs' data check, ``analyse()`` the check and the analysis.
    """

    def __init__(self, program, job_name="", job_number="", prepared_by="", units=None):
        """A new empty model of the structure type program ("rigid3d",
        "grid2d", "rigid2d", "pin3d" or "pin2d"), its header's texts and the
        names of its units ({"force": "kN", "length": "m"} unless given); or,
        given a dict in the JSON model's form, that model (ValueError names
        the place of anything refused)."""
        if isinstance(program, dict):
            self._parsed = _json.loads(_json.dumps(program))
            self._engine = _engine.model_of_text(_json.dumps(self._parsed))
            return
        if not isinstance(program, str):
            raise TypeError("a model is of a program (\"rigid2d\" ...) or read from a dict or with Model.from_json")
        _engine.table_layout(program)
        document = {"format": "vardo-model", "version": 1, "program": program}
        if units:
            document["units"] = dict(units)
        header = {k: v for k, v in (("jobName", job_name), ("jobNumber", job_number), ("preparedBy", prepared_by)) if v}
        if header:
            document["header"] = header
        document.update(nodes=[], elements=[], properties=[], supports=[], loadCases=[])
        self._engine = _engine.model_of_text(_json.dumps(document))
        self._parsed = document

    @classmethod
    def from_json(cls, source):
        """The model of source: a dict in the JSON model's form, or the path
        of a JSON model file (as ``vardo export`` writes it)."""
        if isinstance(source, dict):
            return cls(source)
        with open(_os.fspath(source), encoding="utf-8") as file:
            text = file.read()
        model = cls.__new__(cls)
        model._engine = _engine.model_of_text(text)
        model._text = text
        model._parsed = None
        return model

    @classmethod
    def from_job(cls, path):
        """The model of the job at path (with or without its .G1), read as
        ``vardo export`` reads it. FileNotFoundError when there is no such
        job, OSError when it cannot be read, ValueError when it is no job of
        the programs."""
        code, text, told = _engine.export_job(_os.path.abspath(_os.fspath(path)))
        if code != 0:
            _raise_told(code, told)
        return cls(_json.loads(text))

    def to_json(self):
        """The model as a dict in the JSON model's form (``json.dump`` writes it)."""
        if self._parsed is None:
            return _json.loads(self._text)
        return _json.loads(_json.dumps(self._parsed))

    def to_job(self, path, replace=False):
        """Writes the model as the job at path (its .G1 to .G5 and load
        files), as ``vardo import`` writes it: whole or not at all. An
        existing job is refused (FileExistsError) unless replace; ValueError
        for a model past what the job files hold."""
        code, told = _engine.import_job(self._built(), _os.path.abspath(_os.fspath(path)), bool(replace))
        if code != 0:
            if "the job exists" in told:
                raise FileExistsError(_told_text(told).replace("--force", "replace=True"))
            _raise_told(code, told)

    # Building in code.

    @property
    def _document(self):
        """The model as a dict, read from its text only when first asked
        for, so that a large model read to be analysed is parsed once."""
        if self._parsed is None:
            self._parsed = _json.loads(self._text)
        return self._parsed

    def _layout(self):
        return _engine.table_layout(self._document["program"])

    def _cells(self, kind, row, values, where, first=0, keys=0):
        """values as the cells of a row of the table of kind, from its cell
        first + 1 on, the first keys of them numbers of nodes, elements or
        properties; fewer than the table has are padded with blanks."""
        counts, titles = self._layout()
        count = counts[kind] - first
        if len(values) > count:
            raise ValueError("%s: %d cells given where %s has %d" % (where, len(values), titles[kind], count))
        cells = [_cell(v, kind, row, first + k + 1, titles[kind], where, k < keys) for k, v in enumerate(values)]
        return cells + [""] * (count - len(cells))

    def _changed(self):
        self._engine = None

    def _built(self):
        if self._engine is None:
            self._engine = _engine.model_of_text(_json.dumps(self._document))
        return self._engine

    def _case(self, case):
        if isinstance(case, bool) or not isinstance(case, _numbers.Integral) or not 2 <= case <= 30:
            raise ValueError("load case %r: the loads are of cases 2 to 30 (case 1 is the self weight)" % (case,))
        cases = self._document["loadCases"]
        while len(cases) < case - 1:
            cases.append({"case": len(cases) + 2})
        return cases[case - 2]

    def add_node(self, *coordinates):
        """Adds the next node at coordinates (x, y, and z in three
        dimensions, as CO-ORDS holds them); returns its number (1, 2, ...)."""
        nodes = self._document["nodes"]
        row = len(nodes) + 1
        nodes.append({"node": row, "cells": self._cells(_COORDS, row, coordinates, "add_node")})
        self._changed()
        return row

    def add_member(self, node1, node2, prop, family=1, ratios=()):
        """Adds the next member from node1 to node2 of the property prop
        (ELEM NODES: the member's family, and its end stiffness ratios where
        the program has them, blank unless given); returns its number."""
        elements = self._document["elements"]
        row = len(elements) + 1
        keys = self._cells(_ELEMENTS, row, (node1, node2, prop, family), "add_member", keys=4)[:4]
        entry = {"element": row, "node1": keys[0], "node2": keys[1], "property": keys[2], "family": keys[3],
                 "ratios": self._cells(_ELEMENTS, row, tuple(ratios), "add_member", first=4)}
        elements.append(entry)
        self._changed()
        return row

    def add_property(self, *cells):
        """Adds the next property, its cells as ELEM PROPS holds them (the
        modulus, the density and the section's figures; a section of the
        library is given by its figures, as the library fills them in);
        returns its number."""
        properties = self._document["properties"]
        row = len(properties) + 1
        properties.append({"property": row, "cells": self._cells(_PROPERTIES, row, cells, "add_property")})
        self._changed()
        return row

    def add_support(self, node, *cells):
        """Supports node: its cells as BOUN CONDS holds them ("F" free, "D"
        held, "S2000" a spring, a number a prescribed movement)."""
        supports = self._document["supports"]
        row = len(supports) + 1
        cells = self._cells(_SUPPORTS, row, (node,) + cells, "add_support", keys=1)
        supports.append({"node": cells[0], "cells": cells[1:]})
        self._changed()

    def add_node_load(self, case, node, *cells):
        """Loads node in load case case (2 to 30), its cells as NODE LOADS
        holds them (the forces and moments on the global axes)."""
        rows = self._case(case).setdefault("nodeLoads", [])
        cells = self._cells(_NODE_LOADS, len(rows) + 1, (node,) + cells, "add_node_load", keys=1)
        rows.append({"node": cells[0], "cells": cells[1:]})
        self._changed()

    def add_member_load(self, case, member, *cells):
        """Loads member in load case case (2 to 30), its cells as ELEM LOADS
        holds them (the load's intensities, positions and direction)."""
        rows = self._case(case).setdefault("elementLoads", [])
        cells = self._cells(_ELEMENT_LOADS, len(rows) + 1, (member,) + cells, "add_member_load", keys=1)
        rows.append({"element": cells[0], "cells": cells[1:]})
        self._changed()

    # Checking and analysing.

    def check(self):
        """Runs the programs' data check. Returns its findings (a list of
        Finding, empty when the model is clean); warnings also go through
        ``warnings``. Raises DataError when it found errors."""
        passed, rows = _engine.check(self._built())
        findings = _findings(rows)
        if not passed:
            raise DataError([f for f in findings if not f.warning])
        _warn(findings)
        return findings

    def analyse(self, solver="auto", self_weight="nodes"):
        """Checks and analyses the model; returns its Results.

        solver: "frontal", the programs' own solver, their results to the
        bit (the model imported as a job into a private folder and solved
        there, as ``vardo analyse --solver frontal`` does; one thread at a
        time, since it runs on the programs' state); "sparse", the CHOLMOD
        solver, any size, on any number of threads at once; "auto" (the
        default), as ``vardo analyse`` chooses: frontal where the programs
        can hold the model, else sparse (``Results.solver`` says which).
        self_weight: where load case 1 puts each member's weight: "nodes"
        (the default), half at each end node as the programs put it;
        "members", along the member as a uniform load down the global Z
        with its fixed-end forces, as ``vardo analyse --self-weight
        members`` does (beyond the programs' rules: "auto" analyses it in
        memory, "frontal" refuses it). Shear areas in the model are
        likewise analysed in memory.
        Raises DataError when the check finds errors, SolutionError when the
        solution fails, ValueError for a model the frontal solver's job
        files cannot hold. The interpreter is free for other threads
        meanwhile."""
        if solver not in SOLVERS:
            raise ValueError("solver must be \"auto\", \"frontal\" or \"sparse\"")
        out = _engine.analyse(self._built(), solver, self_weight)
        findings = _findings(out["findings"])
        if not out["passed"]:
            raise DataError([f for f in findings if not f.warning])
        _warn(findings)
        if not out["solved"]:
            raise SolutionError([f for f in findings if not f.warning], out["failed_node"], out["failed_component"])
        return Results(out)


def _told_text(told):
    lines = [line[len("vardo: "):] if line.startswith("vardo: ") else line for line in told.splitlines() if line]
    return "; ".join(lines) or "the command failed"


def _raise_told(code, told):
    text = _told_text(told)
    if code == 4:
        if "cannot be read" in text or "no such" in text.lower() or "not found" in text.lower():
            raise FileNotFoundError(text)
        raise OSError(text)
    raise ValueError(text)


class Equilibrium:
    """The balance of one load case: ``applied`` and ``reactions`` are the
    resultants (Fx Fy Fz Mx My Mz, about the origin) of the loads and of the
    reactions; ``out_of_balance`` their sum."""

    __slots__ = ("applied", "reactions", "out_of_balance")

    def __init__(self, applied, reactions):
        self.applied = _np.array(applied[0])
        self.reactions = _np.array(reactions[0])
        self.out_of_balance = self.applied + self.reactions

    def __repr__(self):
        return "Equilibrium(applied=%r, reactions=%r)" % (self.applied, self.reactions)


class Results:
    """The results of an analysis, load case by load case.

    Each table is a NumPy array per load case, one row a node, element or
    support: its numbers first (one-based, as the job numbers them), then the
    components as the programs head them (``columns(table)`` names them).
    ``solver`` is the solver that gave them ("frontal" or "sparse"),
    ``self_weight`` the rule load case 1 was analysed by ("nodes" or
    "members").
    """

    def __init__(self, out):
        self.program = out["program"]
        self.job_name = out["job_name"]
        self.job_number = out["job_number"]
        self.solver = out["solver"]
        self.self_weight = out["self_weight"]
        self._tables = out["tables"]
        self._engine = out["engine"]
        self._along = {}
        self.cases = len(out["applied"])
        self.equilibrium = [Equilibrium(a, r) for a, r in zip(out["applied"], out["reaction_sums"])]

    def columns(self, table):
        """The names of the columns of table ("displacements", "endForces",
        "reactions", "along" or "extremes")."""
        if table in ("along", "extremes"):
            names, keys, _, texts, _ = self._along_table(table, 11)
            return names[:keys] + texts + names[keys:]
        return list(self._tables[table][0])

    def combination(self, text):
        """The load cases combined as text says, by the results menu's rules:
        terms "case*factor" joined by "+" ("1*1.4+2*1.6"), each case's
        results times its factor, summed term by term. A CombinedResults;
        ValueError for a text the results menu refuses."""
        (label, tables), = _engine.combined(self._engine, [text], False)
        return CombinedResults(label, tables)

    def envelope(self, combinations):
        """The envelope of combinations (up to 10 texts, as combination()
        takes them): a pair (maxima, minima) of CombinedResults, each value
        the largest and smallest over them; an end-2 force is compared by its
        reversed value, as the programs compare it. ValueError for a text
        refused."""
        texts = [combinations] if isinstance(combinations, str) else list(combinations)
        (_, most), (_, least) = _engine.combined(self._engine, texts, True)
        return CombinedResults("max", most), CombinedResults("min", least)

    def _case(self, case):
        if isinstance(case, bool) or not isinstance(case, _numbers.Integral) or not 1 <= case <= self.cases:
            raise IndexError("load case %r: the model has load cases 1 to %d" % (case, self.cases))
        return case - 1

    def _table(self, table, case):
        return self._tables[table][2][self._case(case)].copy()

    def displacements(self, case):
        """The displacements of load case case: node, then the components."""
        return self._table("displacements", case)

    def end_forces(self, case):
        """The end forces of load case case, local axes: element, node1, node2, then end 1's and end 2's."""
        return self._table("endForces", case)

    def reactions(self, case):
        """The reactions of load case case: node, then the components."""
        return self._table("reactions", case)

    def _along_table(self, table, stations):
        if (table, stations) not in self._along:
            self._along[table, stations] = _engine.along(self._engine, table == "extremes", stations)
        return self._along[table, stations]

    def along(self, case, stations=11):
        """The forces and movements along every member in load case case, as
        ``vardo analyse --table along`` gives them: element, the distance x
        from end 1, then the forces (local axes) and the movements of the
        member at x. Each member at stations equal stations, its ends
        included (2 to 1000), and at its point loads and the places of its
        extremes."""
        if isinstance(stations, bool) or not isinstance(stations, _numbers.Integral):
            raise TypeError("stations is a whole number, 2 to 1000")
        return self._along_table("along", int(stations))[2][self._case(case)].copy()

    def extremes(self, case):
        """The largest and smallest value of each force and movement along
        each member in load case case, and where they are: a dict from the
        component ("Fx", "Mz", "dy", ...) to an array of rows element, max,
        xmax, min, xmin."""
        _, _, arrays, _, texts = self._along_table("extremes", 11)
        values = arrays[self._case(case)]
        out = {}
        for component in dict.fromkeys(texts):
            out[component] = values[[t == component for t in texts]].copy()
        return out

    def to_pandas(self, stations=None):
        """The tables as pandas DataFrames, a dict from the table's name
        ("displacements", "endForces", "reactions"; with stations also
        "along" at that many stations and "extremes") to a frame of every
        load case, the column "case" first. Needs pandas (Debian's
        python3-pandas); ImportError says so without it."""
        try:
            import pandas
        except ImportError:
            raise ImportError("Results.to_pandas needs pandas (Debian's python3-pandas); "
                              "without it the tables are the NumPy arrays of Results") from None
        tables = {name: (table[0], table[1], table[2], [], []) for name, table in self._tables.items()}
        if stations is not None:
            for name in ("along", "extremes"):
                tables[name] = self._along_table(name, stations)
        frames = {}
        for name, (names, keys, arrays, text_names, texts) in tables.items():
            parts = []
            for case, values in enumerate(arrays, start=1):
                frame = pandas.DataFrame(values, columns=names)
                for column in names[:keys]:
                    frame[column] = frame[column].astype("int64")
                for k, text_name in enumerate(text_names):
                    frame.insert(keys + k, text_name, [t for t in texts[k::len(text_names)]])
                frame.insert(0, "case", case)
                parts.append(frame)
            frames[name] = pandas.concat(parts, ignore_index=True)
        return frames


class CombinedResults:
    """One set of combined results: a combination, or an envelope's maxima
    or minima. ``label`` is the combination's text, "max" or "min"; the
    tables are as Results gives them for a load case."""

    def __init__(self, label, tables):
        self.label = label
        self._tables = tables

    def columns(self, table):
        """The names of the columns of table ("displacements", "endForces" or "reactions")."""
        return list(self._tables[table][0])

    def displacements(self):
        """The displacements: node, then the components."""
        return self._tables["displacements"][2][0].copy()

    def end_forces(self):
        """The end forces, local axes: element, node1, node2, then end 1's and end 2's."""
        return self._tables["endForces"][2][0].copy()

    def reactions(self):
        """The reactions: node, then the components."""
        return self._tables["reactions"][2][0].copy()
