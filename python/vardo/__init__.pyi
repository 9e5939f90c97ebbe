# Types of the vardo package, for editors and type checkers.
import os
from typing import Iterable, List, Tuple, Union

import numpy as np
import numpy.typing as npt

class Finding:
    code: int
    message: str
    detail: str
    warning: bool
    text: str
    def __init__(self, code: int, message: str, detail: str, warning: bool, text: str) -> None: ...

class VardoWarning(UserWarning):
    finding: Finding
    code: int
    def __init__(self, finding: Finding) -> None: ...

class DataError(Exception):
    findings: List[Finding]
    codes: List[int]
    def __init__(self, findings: Iterable[Finding]) -> None: ...

class SolutionError(Exception):
    findings: List[Finding]
    codes: List[int]
    node: int
    component: int
    def __init__(self, findings: Iterable[Finding], node: int = ..., component: int = ...) -> None: ...

class Model:
    def __init__(self, document: dict) -> None: ...
    @classmethod
    def from_json(cls, source: Union[dict, str, os.PathLike]) -> "Model": ...
    def to_json(self) -> dict: ...
    def check(self) -> List[Finding]: ...
    def analyse(self, solver: str = ...) -> "Results": ...

class Equilibrium:
    applied: npt.NDArray[np.float64]
    reactions: npt.NDArray[np.float64]
    out_of_balance: npt.NDArray[np.float64]

class CombinedResults:
    label: str
    def columns(self, table: str) -> List[str]: ...
    def displacements(self) -> npt.NDArray[np.float64]: ...
    def end_forces(self) -> npt.NDArray[np.float64]: ...
    def reactions(self) -> npt.NDArray[np.float64]: ...

class Results:
    program: str
    job_name: str
    job_number: str
    cases: int
    equilibrium: List[Equilibrium]
    def columns(self, table: str) -> List[str]: ...
    def displacements(self, case: int) -> npt.NDArray[np.float64]: ...
    def end_forces(self, case: int) -> npt.NDArray[np.float64]: ...
    def reactions(self, case: int) -> npt.NDArray[np.float64]: ...
    def combination(self, text: str) -> CombinedResults: ...
    def envelope(self, combinations: Union[str, Iterable[str]]) -> Tuple[CombinedResults, CombinedResults]: ...
