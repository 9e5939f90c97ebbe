"""VARDO's analysis engine in Python.

A model is read from the JSON the ``vardo`` command reads and writes
(``vardo.Model.from_json``), checked by the programs' own data check
(``Model.check``) and analysed on the sparse solver (``Model.analyse``), its
results NumPy arrays with the node or element numbers in their first columns,
one-based as the jobs number them::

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
import os as _os
import warnings as _warnings

import numpy as _np

from . import _engine

__all__ = ["Model", "Results", "CombinedResults", "Equilibrium", "Finding", "DataError", "SolutionError", "VardoWarning"]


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


class Model:
    """A structural model of one of the five programs, held in the engine's memory.

    Read one with ``Model.from_json(path_or_dict)``; ``to_json()`` gives it
    back as the dict it was read from. ``check()`` runs the programs' data
    check, ``analyse()`` the check and the analysis.
    """

    def __init__(self, document):
        """Reads the model from document, a dict in the JSON model's form;
        ValueError names the place of anything refused."""
        if not isinstance(document, dict):
            raise TypeError("a model is read from a dict or with Model.from_json")
        self._document = _json.loads(_json.dumps(document))
        self._engine = _engine.model_of_text(_json.dumps(self._document))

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
        model._document = _json.loads(text)
        return model

    def to_json(self):
        """The model as a dict in the JSON model's form (``json.dump`` writes it)."""
        return _json.loads(_json.dumps(self._document))

    def check(self):
        """Runs the programs' data check. Returns its findings (a list of
        Finding, empty when the model is clean); warnings also go through
        ``warnings``. Raises DataError when it found errors."""
        passed, rows = _engine.check(self._engine)
        findings = _findings(rows)
        if not passed:
            raise DataError([f for f in findings if not f.warning])
        _warn(findings)
        return findings

    def analyse(self, solver="sparse"):
        """Checks and analyses the model; returns its Results.

        solver: "sparse" (the CHOLMOD solver, any size). Raises DataError
        when the check finds errors and SolutionError when the solution
        fails. The interpreter is free for other threads meanwhile."""
        if solver != "sparse":
            raise ValueError("solver must be \"sparse\"")
        out = _engine.analyse(self._engine)
        findings = _findings(out["findings"])
        if not out["passed"]:
            raise DataError([f for f in findings if not f.warning])
        _warn(findings)
        if not out["solved"]:
            raise SolutionError([f for f in findings if not f.warning], out["failed_node"], out["failed_component"])
        return Results(out)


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
    """

    def __init__(self, out):
        self.program = out["program"]
        self.job_name = out["job_name"]
        self.job_number = out["job_number"]
        self._tables = out["tables"]
        self._engine = out["engine"]
        self.cases = len(out["applied"])
        self.equilibrium = [Equilibrium(a, r) for a, r in zip(out["applied"], out["reaction_sums"])]

    def columns(self, table):
        """The names of the columns of table ("displacements", "endForces" or "reactions")."""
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

    def _table(self, table, case):
        if not 1 <= case <= self.cases:
            raise IndexError("load case %d: the model has load cases 1 to %d" % (case, self.cases))
        return self._tables[table][2][case - 1].copy()

    def displacements(self, case):
        """The displacements of load case case: node, then the components."""
        return self._table("displacements", case)

    def end_forces(self, case):
        """The end forces of load case case, local axes: element, node1, node2, then end 1's and end 2's."""
        return self._table("endForces", case)

    def reactions(self, case):
        """The reactions of load case case: node, then the components."""
        return self._table("reactions", case)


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
