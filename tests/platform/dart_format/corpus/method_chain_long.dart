void f() {
var result = someObject.firstMethodCall().secondMethodCall().thirdMethodCall().fourth();
}
