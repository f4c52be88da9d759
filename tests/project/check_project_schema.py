#!/usr/bin/python3
"""Checks every .kalvera file in a folder against the project file's schema.

usage: check_project_schema.py SCHEMA FOLDER
"""
import json
import pathlib
import sys

import jsonschema


def main() -> int:
    schema = json.loads(pathlib.Path(sys.argv[1]).read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    files = sorted(pathlib.Path(sys.argv[2]).glob("*.kalvera"))
    if not files:
        print("no project files to check in", sys.argv[2])
        return 1
    failed = 0
    for path in files:
        document = json.loads(path.read_text(encoding="utf-8"))
        for error in validator.iter_errors(document):
            print(f"{path.name}: {error.json_path}: {error.message}")
            failed += 1
    print(f"{len(files)} project files checked, {failed} errors")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
