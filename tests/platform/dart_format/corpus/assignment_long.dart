void f() {
someVeryLongVariableNameHere = someOtherVeryLongFunctionName(argumentOne);
}
