void f() {
callSomething(firstArgument, secondArgument, thirdArgument, fourthArgument, fifth);
}
