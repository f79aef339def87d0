class KorvaneClass {
  KorvaneClassData? data;
  dynamic errors;

  KorvaneClass({
    this.data,
    this.errors,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    data =
        json['data'] != null ? KorvaneClassData.fromJson(json['data']) : null;
    errors = json['errors'];
  }

  Map<String, dynamic> toJson() {
    return {
      'data': data?.toJson(),
      'errors': errors,
    };
  }
}

class KorvaneClassData {
  KorvaneClassDataViewer? viewer;

  KorvaneClassData({
    this.viewer,
  });

  KorvaneClassData.fromJson(Map<String, dynamic> json) {
    viewer = json['viewer'] != null
        ? KorvaneClassDataViewer.fromJson(json['viewer'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'viewer': viewer?.toJson(),
    };
  }
}

class KorvaneClassDataViewer {
  String? login;
  KorvaneClassDataViewerRepositories? repositories;

  KorvaneClassDataViewer({
    this.login,
    this.repositories,
  });

  KorvaneClassDataViewer.fromJson(Map<String, dynamic> json) {
    login = json['login']?.toString();
    repositories = json['repositories'] != null
        ? KorvaneClassDataViewerRepositories.fromJson(json['repositories'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'login': login,
      'repositories': repositories?.toJson(),
    };
  }
}

class KorvaneClassDataViewerRepositories {
  int? totalCount;
  List<KorvaneClassDataViewerRepositoriesNodes>? nodes;

  KorvaneClassDataViewerRepositories({
    this.totalCount,
    this.nodes,
  });

  KorvaneClassDataViewerRepositories.fromJson(Map<String, dynamic> json) {
    totalCount = json['totalCount'];
    if (json['nodes'] != null) {
      nodes = (json['nodes'] as List)
          .map((e) => KorvaneClassDataViewerRepositoriesNodes.fromJson(e))
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'totalCount': totalCount,
      'nodes': nodes?.map((e) => e.toJson()).toList(),
    };
  }
}

class KorvaneClassDataViewerRepositoriesNodes {
  String? name;
  int? stargazerCount;
  KorvaneClassDataViewerRepositoriesNodesPrimaryLanguage? primaryLanguage;

  KorvaneClassDataViewerRepositoriesNodes({
    this.name,
    this.stargazerCount,
    this.primaryLanguage,
  });

  KorvaneClassDataViewerRepositoriesNodes.fromJson(Map<String, dynamic> json) {
    name = json['name']?.toString();
    stargazerCount = json['stargazerCount'];
    primaryLanguage = json['primaryLanguage'] != null
        ? KorvaneClassDataViewerRepositoriesNodesPrimaryLanguage.fromJson(
            json['primaryLanguage'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'name': name,
      'stargazerCount': stargazerCount,
      'primaryLanguage': primaryLanguage?.toJson(),
    };
  }
}

class KorvaneClassDataViewerRepositoriesNodesPrimaryLanguage {
  String? name;

  KorvaneClassDataViewerRepositoriesNodesPrimaryLanguage({
    this.name,
  });

  KorvaneClassDataViewerRepositoriesNodesPrimaryLanguage.fromJson(
      Map<String, dynamic> json) {
    name = json['name']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'name': name,
    };
  }
}
