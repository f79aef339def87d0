void f() {
var w = Widget(child: someChildWidget, padding: somePaddingValue, margin: someMarginValue);
}
