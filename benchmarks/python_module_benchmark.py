"""The Python module timed: a small frame analysed many times over in a
loop on the sparse solver, and one large frame analysed by the module and
by vardo analyse of the same model file.

    PYTHONPATH=build/python python3 benchmarks/python_module_benchmark.py build/programs/vardo

Medians of the times; the module's large analysis is from the model's file
to its tables, as the command's is from the file to its results written.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import vardo


def generated(command, folder, storeys, bays):
    path = os.path.join(folder, "frame-%dx%d.json" % (storeys, bays))
    with open(path, "w") as file:
        subprocess.run([command, "generate", "planeframe", "--storeys", str(storeys), "--bays", str(bays)],
                       stdout=file, check=True)
    return path


def median_seconds(work, times):
    taken = []
    for _ in range(times):
        started = time.perf_counter()
        work()
        taken.append(time.perf_counter() - started)
    return statistics.median(taken)


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else "build/programs/vardo"
    with tempfile.TemporaryDirectory() as folder:
        small_path = generated(command, folder, 4, 2)
        small = vardo.Model.from_json(small_path)
        members = len(small.to_json()["elements"])
        each = median_seconds(lambda: small.analyse("sparse"), 1000)
        print("%d-member frame, 1000 analyses on the sparse solver: median %.3f ms per analysis" % (members, 1000 * each))

        large_path = generated(command, folder, 100, 100)
        with open(large_path) as file:
            members = len(json.load(file)["elements"])
        runs = int(os.environ.get("VARDO_BENCHMARK_RUNS", "3"))
        module = median_seconds(lambda: vardo.Model.from_json(large_path).analyse("sparse"), runs)
        results = os.path.join(folder, "results.json")
        line = [command, "analyse", large_path, "--solver", "sparse", "-o", results]
        cli = median_seconds(lambda: subprocess.run(line, stderr=subprocess.DEVNULL, check=True), runs)
        print("%d-member frame: module %.2f s, vardo analyse %.2f s (medians of %d): the module at %.1f%% of the command"
              % (members, module, cli, runs, 100 * module / cli))


if __name__ == "__main__":
    main()
